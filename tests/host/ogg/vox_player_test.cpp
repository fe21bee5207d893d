#include "host/ogg/vox_player.h"

#include <gtest/gtest.h>

#include "sound_fixtures.h"

using namespace sndtest;

namespace {

// The last frame (left channel) that is not silent.
size_t LastSound(const std::vector<int16_t>& v) {
  size_t n = 0;
  for (size_t i = 0; 2 * i < v.size(); ++i)
    if (std::abs(v[2 * i]) > 30) n = i;
  return n;
}

TEST(HostOgg, PlaysOnceAtTheMixRateOrLoopsBySeekingToTheStart) {
  SoundFolder folder;
  WriteFile("bgm/a.ogg", MakeOgg(44100, 1, 0.25));
  WriteFile("bgm/b.ogg", MakeOgg(22050, 2, 0.25));
  std::unique_ptr<cVoxPlayer> p = CreateVox();
  for (const char* szFile : {"bgm\\a.ogg", "bgm\\b.ogg"}) {
    p->Reset();
    ASSERT_EQ(p->Load(szFile), 1) << szFile;
    p->SetLoop(0);
    p->Play();
    auto v = Render(44100);
    EXPECT_GT(Peak(v, 1000, 10000), 12000) << szFile;    // amplitude 0.5
    EXPECT_NEAR(static_cast<double>(LastSound(v)), 11025, 300) << szFile;  // a quarter of a second
  }
  p->SetLoop(0x7FFFFFFF);
  p->Play();
  auto v = Render(44100);
  EXPECT_GT(Peak(v, 40000, 44100), 12000);  // still sounding after four lengths
  p->Stop();
  EXPECT_EQ(Peak(Render(2000), 10, 2000), 0);
  p->SetLoop(1);  // once more after the first time
  p->Play();
  EXPECT_NEAR(static_cast<double>(LastSound(Render(44100))), 22050, 600);
}

TEST(HostOgg, RefusesWhatItCannotDecode) {
  SoundFolder folder;
  WriteFile("bgm/x.ogg", Bytes{'O', 'g', 'g', 'S', 0, 1, 2});
  std::unique_ptr<cVoxPlayer> p = CreateVox();
  EXPECT_EQ(p->Load("bgm\\x.ogg"), 0);
  EXPECT_EQ(p->Load("bgm\\missing.ogg"), 0);
  EXPECT_EQ(p->Load(""), 0);
  EXPECT_EQ(p->LoadBytes({}), 0);
  // A file cut short cannot be opened: its last page is missing.
  Bytes cut = MakeOgg(44100, 1, 0.25);
  cut.resize(cut.size() / 2);
  EXPECT_EQ(p->LoadBytes(cut), 0);
  p->Play();
  EXPECT_EQ(Peak(Render(1000), 0, 1000), 0);
}

}  // namespace
