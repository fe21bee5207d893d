// The window dialogs get before the game has one: 640x480, scaled by SDL, plain background.
#include <SDL.h>

#include <memory>

#include "host/dialog/dlg_screen.h"

namespace {

// Draws into a 640x480 streaming texture that SDL scales to the resizable window. GrabFrame is
// always false, so Compose gives these dialogs the plain desktop background.
class cOwnDialogWindow : public cDialogScreen {
 public:
  // Returns false at the first step that fails; whatever was already made is freed by the
  // destructor when HostOwnDialogWindow drops the object. Text input is started so that SDL sends
  // TEXTINPUT and TEXTEDITING events.
  bool Open() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    m_pWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
    if (!m_pWindow) return false;
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, 0);
    if (!m_pRenderer) return false;
    SDL_RenderSetLogicalSize(m_pRenderer, 640, 480);
    m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    SDL_StartTextInput();
    return m_pTexture != nullptr;
  }
  ~cOwnDialogWindow() override {
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
  }
  bool GrabFrame(std::vector<uint32_t>&) override { return false; }
  void Show(const std::vector<uint32_t>& vecPixel) override {
    // Pictures smaller than 640x480 are ignored. The pitch is 640 pixels of 4 bytes each.
    if (!m_pTexture || vecPixel.size() < 640u * 480u) return;
    SDL_UpdateTexture(m_pTexture, nullptr, vecPixel.data(), 640 * 4);
    SDL_RenderClear(m_pRenderer);
    SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, nullptr);
    SDL_RenderPresent(m_pRenderer);
  }

 private:
  SDL_Window* m_pWindow = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;
  SDL_Texture* m_pTexture = nullptr;
};

std::unique_ptr<cOwnDialogWindow>& Own() {
  static std::unique_ptr<cOwnDialogWindow> s_p;
  return s_p;
}

}  // namespace

// Made on first use. A window that fails to open is not kept, so the next call tries again.
cDialogScreen* HostOwnDialogWindow() {
  if (!Own()) {
    auto p = std::make_unique<cOwnDialogWindow>();
    if (!p->Open()) return nullptr;
    Own() = std::move(p);
  }
  return Own().get();
}

void HostCloseOwnDialogWindow() {
  Own().reset();
}
