/*
 * Gives every cScene hook an empty default body, so a scene overrides only the ones it needs.
 */
#include "base/scene.h"

cScene::~cScene() = default;
void cScene::Update() {}
void cScene::Enter() {}
void cScene::FadeIn() {}
void cScene::FadeOut() {}
