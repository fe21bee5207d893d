// The root classes of everything that lives in a stage. Stage play gives them their members and
// behaviour; until then they are the element types of the stage's object containers, which start
// empty and destroy their elements through these destructors.
#pragma once

class cGameObject {
 public:
  virtual ~cGameObject() = default;
};

class cChara : public cGameObject {};
