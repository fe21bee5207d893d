/*
 * Writes the display section of the report log and answers questions about video memory.
 * ReportDisplayInfo opens the report through cReportFile and writes the mode and depth. When
 * g_lpDD is set it adds the DirectDraw memory and refresh figures, and when g_lpDTCon is set it
 * adds ReportD3DInfo's block for each adapter. GetVRAMInfo and IsVideoMemoryLow read the same
 * DirectDraw figures in whole megabytes, and GetDDIVersion reads the software device's settings.
 */
#include "platform/graphics/display_report.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/guarded.h"
#include "base/report_log.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"

namespace {

// 2^20. The report divides byte counts by it as doubles so it keeps the fractions, while
// GetVRAMInfo divides by the integer and truncates.
constexpr double MB = 1048576.0;

// The report file, open for the lines of one report; "\n" becomes CR LF as in a text-mode file.
class cReportFile {
 public:
  cReportFile() {
    // "rb+" opens only an existing file, never creating or truncating one. A missing file or an
    // empty path leaves m_fp null, and every Printf then does nothing.
    if (!ReportPath().empty()) m_fp = std::fopen(ReportPath().c_str(), "rb+");
    if (m_fp) std::fseek(m_fp, 0, SEEK_END);
  }
  ~cReportFile() {
    if (m_fp) std::fclose(m_fp);
  }
  cReportFile(const cReportFile&) = delete;
  cReportFile& operator=(const cReportFile&) = delete;
  bool IsOpen() const { return m_fp != nullptr; }
  void Printf(const char* szFormat, ...) {
    if (!m_fp) return;
    std::string s;
    va_list args;
    va_start(args, szFormat);
    StrFormatV(s, szFormat, args);
    va_end(args);
    std::string out;
    // Binary mode translates nothing, so each '\n' gets a '\r' put before it here: "a\nb" is
    // written as a, CR, LF, b.
    for (char c : s) {
      if (c == '\n') out += '\r';
      out += c;
    }
    std::fwrite(out.data(), 1, out.size(), m_fp);
  }

 private:
  FILE* m_fp = nullptr;
};

const char* FormatSymbol(HRESULT hr) {
  if (SUCCEEDED(hr)) return SJC("○ ");
  if (hr == D3DERR_NOTAVAILABLE) return SJC("× ");
  if (hr == D3DERR_INVALIDCALL) return SJC("？ ");
  return SJC("－ ");
}

void ReportD3DInfo(cReportFile& f, BOOL bDetail) {
  if (!g_lpD3D || !g_lpDTCon) return;
  const SoftD3D9Settings& s = SoftD3D9Config();
  f.Printf("%s\n", "DirectX 9.0c (software device)");
  f.Printf("TextureMem : %dMB\n", g_lpDevice ? static_cast<int>(g_lpDevice->GetAvailableTextureMem() / MB) : 0);
  for (UINT i = 0; i < g_lpD3D->GetAdapterCount(); ++i) {
    f.Printf(SJC("---デバイス%d\n"), static_cast<int>(i));
    f.Printf("Destination : %s\n", "Quillmarsh software renderer");
    // Shifting right by 20 truncates to whole megabytes, and the ".0" is literal text, so 1.5 MB
    // shows as "1.0 MB".
    f.Printf("VRAM : %s\n", (std::to_string(s.nVideoMemory >> 20) + ".0 MB").c_str());
    D3DADAPTER_IDENTIFIER9 id{};
    g_lpD3D->GetAdapterIdentifier(i, 0, &id);
    // The 64-bit DriverVersion is printed as four 16-bit fields, highest first: 0x0001000200030004
    // prints as 1.02.0003.0004.
    f.Printf("Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, static_cast<int>((id.DriverVersion >> 48) & 0xFFFF),
             static_cast<int>((id.DriverVersion >> 32) & 0xFFFF), static_cast<int>((id.DriverVersion >> 16) & 0xFFFF),
             static_cast<int>(id.DriverVersion & 0xFFFF));
    f.Printf("DDI : %s\n", std::to_string(s.nDDIVersion).c_str());
    D3DCAPS9 caps{};
    g_lpD3D->GetDeviceCaps(i, g_lpDTCon->nDeviceType, &caps);
    f.Printf("TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
             static_cast<int>(caps.MaxTextureHeight));
    f.Printf("TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
             static_cast<int>(caps.MaxSimultaneousTextures));
    if (bDetail)
      f.Printf("%08x %08x %08x %08x %08x %08x %08x %08x %08x\n", caps.DeviceType, caps.AdapterOrdinal, caps.Caps2,
               caps.Caps3, caps.TextureCaps, caps.MaxTextureWidth, caps.MaxTextureHeight, caps.MaxTextureBlendStages,
               caps.MaxSimultaneousTextures);
    if (caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD) f.Printf("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n");
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) f.Printf("D3DPTEXTURECAPS_POW2\n");
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) f.Printf("D3DPTEXTURECAPS_SQUAREONLY\n");
    if (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) f.Printf("D3DCAPS2_DYNAMICTEXTURES\n");
    if (bDetail) {
      static const struct {
        const char* szLabel;
        DWORD dwUsage;
      } kRows[] = {{"AU", 0x400},   {"DE", 0x2},     {"DM", 0x4000}, {"DO", 0x20},  {"DY", D3DUSAGE_DYNAMIC},
                   {"NP", 0x100},   {"PO", 0x40},    {"RE", 0x80},   {"RT", D3DUSAGE_RENDERTARGET},
                   {"SO", 0x10},    {"WR", D3DUSAGE_WRITEONLY}};
      D3DDISPLAYMODE mode{};
      g_lpD3D->GetAdapterDisplayMode(i, &mode);
      for (const auto& r : kRows) {
        // Each usage is checked twice against the adapter's current display format, once with the
        // resource-type argument 1 and once with 3, and both results go on one line as the SU and
        // TE columns.
        HRESULT hrSu = g_lpD3D->CheckDeviceFormat(i, g_lpDTCon->nDeviceType, mode.Format, r.dwUsage, 1, mode.Format);
        HRESULT hrTe = g_lpD3D->CheckDeviceFormat(i, g_lpDTCon->nDeviceType, mode.Format, r.dwUsage, 3, mode.Format);
        f.Printf("%s-SU%s%s-TE%s\n", r.szLabel, FormatSymbol(hrSu), r.szLabel, FormatSymbol(hrTe));
      }
    }
    f.Printf("%s", SJC("DirectDraw : ○\n"));
    f.Printf("%s", SJC("Direct3D : ○\n"));
    f.Printf("%s", SJC("AGP : ×\n"));
  }
}

}  // namespace

int ReportDisplayInfo(BOOL bDetail) {
  cReportFile f;
  // Returns 0 without writing when the report cannot be opened. Otherwise it returns 1, even when
  // neither back end is up.
  if (!f.IsOpen()) return 0;
  f.Printf(g_bWindowMode ? "Mode : Window\n" : "Mode : Fullscreen\n");
  f.Printf("Bpp : %d\n", g_nBpp);
  if (g_lpDD) {
    DDSCAPS2 caps{DDSCAPS_VIDEOMEMORY};
    DWORD dwTotal = 0, dwFree = 0;
    g_lpDD->GetAvailableVidMem(&caps, &dwTotal, &dwFree);
    f.Printf("VRAM Total : %.3fMB\n", dwTotal / MB);
    f.Printf("VRAM Free : %.3fMB\n", dwFree / MB);
    DWORD dwFreq = 0;
    if (FAILED(g_lpDD->GetMonitorFrequency(&dwFreq))) dwFreq = 0;
    f.Printf("RR : %u\n", dwFreq);
  }
  if (g_lpDTCon) ReportD3DInfo(f, bDetail);
  return 1;
}

void GetVRAMInfo(int* pTotalMB, int* pFreeMB) {
  DWORD dwTotal = 0, dwFree = 0;
  if (g_lpDD) {
    DDSCAPS2 caps{DDSCAPS_VIDEOMEMORY};
    g_lpDD->GetAvailableVidMem(&caps, &dwTotal, &dwFree);
  }
  // Without DirectDraw both results are 0, and null out-pointers are skipped.
  if (pTotalMB) *pTotalMB = static_cast<int>(dwTotal / 1048576u);
  if (pFreeMB) *pFreeMB = static_cast<int>(dwFree / 1048576u);
}

bool IsVideoMemoryLow() {
  int nTotal = 0, nFree = 0;
  GetVRAMInfo(&nTotal, &nFree);
  // nFree * 5 < nTotal: 19 MB free of 100 gives 95 < 100, which is low, while 20 gives 100, which
  // is not. A total of 0 is never low.
  return nTotal > 0 && nFree * 5 < nTotal;
}

int GetDDIVersion() {
  int n = SoftD3D9Config().nDDIVersion;
  // A setting of 0 or below is reported as 99999.
  return n > 0 ? n : 99999;
}
