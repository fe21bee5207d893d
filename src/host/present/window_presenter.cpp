/*
 * Shows finished frames in an SDL window. CreateSdlPresenter opens the window and renderer where
 * start-up placed it, and InstallPresenter routes changed frames to it. Other threads only mark
 * what is pending (a picture of the presenter's own or the display's last frame) and wake the UI
 * thread. Pump, on that thread, uploads the pending picture into a streaming texture and draws it
 * letterboxed. m_mtx guards the pending kind and the own buffer.
 */
#include "host/present/window_presenter.h"

#include <SDL.h>

#include "host/msg/messages.h"
#include "host/present/window_place.h"

namespace {

class cSdlPresenter : public iWindowPresenter {
 public:
  // The constructing thread is recorded as the one to wake, so Pump is expected to run there.
  cSdlPresenter(SDL_Window* w, SDL_Renderer* r) : m_pWindow(w), m_pRenderer(r), m_dwUiThread(GetCurrentThreadId()) {}
  ~cSdlPresenter() override {
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    // Texture first, then renderer, then window: each belongs to the next.
    SDL_DestroyRenderer(m_pRenderer);
    SDL_DestroyWindow(m_pWindow);
  }
  // A picture of its own is copied into a buffer whose storage is kept from picture to picture.
  void Submit(const cFrame& frame) override {
    {
      std::lock_guard lock(m_mtx);
      m_own.nWidth = frame.nWidth;
      m_own.nHeight = frame.nHeight;
      m_own.vecPixels.assign(frame.vecPixels.begin(), frame.vecPixels.end());
      // Only one pending kind is kept: a FrameReady before the next Pump replaces this mark, and
      // the own picture is then not shown.
      m_ePending = ePENDING::OWN;
    }
    HostWakeThread(m_dwUiThread);
  }
  void FrameReady() override {
    {
      std::lock_guard lock(m_mtx);
      m_ePending = ePENDING::LAST_FRAME;
    }
    HostWakeThread(m_dwUiThread);
  }
  void Pump() override {
    ePENDING e;
    {
      std::lock_guard lock(m_mtx);
      e = m_ePending;
      m_ePending = ePENDING::NONE;
      // The own buffer is uploaded while m_mtx is held, so a concurrent Submit cannot rewrite it
      // during the copy.
      if (e == ePENDING::OWN) Upload(m_own);
    }
    // A game frame goes to the texture straight from where it was converted, held while it is read.
    if (e == ePENDING::LAST_FRAME) HostWithLastFrame([this](const cFrame& f) { Upload(f); });
    // Shows only after something was pending or a Redraw was asked for, and never before a texture
    // exists.
    if ((e != ePENDING::NONE || m_bRedraw) && m_pTexture) Show();
    m_bRedraw = false;
  }
  void Redraw() override { m_bRedraw = true; }
  bool ReadShown(cFrame& frame) override {
    int ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(m_pRenderer, &ww, &wh) != 0 || ww <= 0 || wh <= 0) return false;
    frame.nWidth = ww;
    frame.nHeight = wh;
    frame.vecPixels.resize(static_cast<size_t>(ww) * static_cast<size_t>(wh));
    // The pitch is four bytes per pixel, the same layout as the 0x00RRGGBB frame pixels.
    return SDL_RenderReadPixels(m_pRenderer, nullptr, SDL_PIXELFORMAT_RGB888, frame.vecPixels.data(), ww * 4) == 0;
  }

 private:
  enum class ePENDING { NONE, OWN, LAST_FRAME };

  void Upload(const cFrame& frame) {
    if (frame.nWidth <= 0 || frame.nHeight <= 0) return;
    // The texture is remade on a size change. If creation fails, the size is still recorded, but
    // the null texture makes the next upload try again.
    if (!m_pTexture || m_nTexW != frame.nWidth || m_nTexH != frame.nHeight) {
      if (m_pTexture) SDL_DestroyTexture(m_pTexture);
      m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.nWidth,
                                     frame.nHeight);
      m_nTexW = frame.nWidth;
      m_nTexH = frame.nHeight;
      if (!m_pTexture) return;
    }
    SDL_UpdateTexture(m_pTexture, nullptr, frame.vecPixels.data(), frame.nWidth * 4);
  }

  void Show() {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_pRenderer, &ww, &wh);
    // Largest size that fits, keeping the picture's proportions.
    int dw = ww, dh = static_cast<int>(static_cast<int64_t>(ww) * m_nTexH / m_nTexW);
    // Example: a 1280x720 output and a 640x480 picture first give 1280x960, which is too tall, so
    // 960x720 placed at x offset 160.
    if (dh > wh) {
      dh = wh;
      dw = static_cast<int>(static_cast<int64_t>(wh) * m_nTexW / m_nTexH);
    }
    SDL_Rect dst{(ww - dw) / 2, (wh - dh) / 2, dw, dh};
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &dst);
    SDL_RenderPresent(m_pRenderer);
  }

  SDL_Window* m_pWindow;
  SDL_Renderer* m_pRenderer;
  SDL_Texture* m_pTexture = nullptr;
  int m_nTexW = 0, m_nTexH = 0;
  DWORD m_dwUiThread;
  std::mutex m_mtx;
  cFrame m_own;
  ePENDING m_ePending = ePENDING::NONE;
  bool m_bRedraw = false;  // UI thread only
};

}  // namespace

int DesktopDepthOf(int nBitsPerPixel) {
  // For example, 15 maps to 16 and 24 maps to 32.
  if (nBitsPerPixel <= 8) return 8;
  return nBitsPerPixel <= 16 ? 16 : 32;
}

void HostReadDesktopDepth() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_DisplayMode mode{};
  // On failure, nBpp keeps its previous value.
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.format == SDL_PIXELFORMAT_UNKNOWN) return;
  HostDesktop().nBpp = DesktopDepthOf(static_cast<int>(SDL_BITSPERPIXEL(mode.format)));
}

std::unique_ptr<iWindowPresenter> CreateSdlPresenter(const char* szTitle, bool bFullScreen) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window opens where, as large as and in the state start-up asked for before showing it.
  WINDOWPLACE place;
  const bool bPlaced = HostAskedWindowPlace(place);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Maximised only in windowed mode, since full screen already fills the desktop.
  if (place.bMaximized && !bFullScreen) flags |= SDL_WINDOW_MAXIMIZED;
  const int x = bPlaced ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = bPlaced ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  SDL_Window* w = SDL_CreateWindow(szTitle, x, y, place.nWidth, place.nHeight, flags);
  if (!w) return nullptr;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
  // Falls back to the software renderer when the default one cannot be made; the window is
  // destroyed if neither can.
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return std::make_unique<cSdlPresenter>(w, r);
}

void InstallPresenter(iWindowPresenter* pPresenter) {
  if (!pPresenter) {
    HostSetNewFrameSink({});
    return;
  }
  // The sink keeps only the raw pointer, not ownership; passing null removes the sink.
  HostSetNewFrameSink([pPresenter](const cFrame&) { pPresenter->FrameReady(); });
}
