#include "data/common_palette.h"

cEdPalette g_CommonPalette;

int LoadCommonPalette(const char* szPath) {
  // Read whole into a fresh palette (which is the common palette its entries inherit from while
  // it is read); the palette in use changes only when the file was read to its end.
  cEdPalette pal;
  if (!pal.Load(szPath)) return 0;
  g_CommonPalette.m_vecPalBlock.swap(pal.m_vecPalBlock);
  g_CommonPalette.m_vecPalChara.swap(pal.m_vecPalChara);
  g_CommonPalette.m_vecPalItem.swap(pal.m_vecPalItem);
  return 1;
}
