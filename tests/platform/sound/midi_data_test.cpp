/*
 * Checks cMidiData, which reads a Standard MIDI File into an image: a 22-byte head (MThd with
 * length 6, format 0 and one track, the file's division at bytes 12 and 13, MTrk, then the event
 * length big-endian at 18 to 21) and one merged event list. Reader feeds bytes from memory through
 * Init and sets m_strFile so error lines name the test file, and Events checks the head and
 * returns the events. Tracks merge by tick and then by track order, running status is written out,
 * and there is a single end of track. A file that fails returns an empty image and adds one line
 * "Midi <name> <text>" to the report. The variable-length number helpers are checked on their own.
 */
#include "platform/sound/midi_data.h"

#include <gtest/gtest.h>

#include "host/text/cp932.h"
#include "sound_fixtures.h"

using namespace sndtest;

namespace {

// Runs the reader over bytes in memory under a name.
struct Reader : cMidiData {
  Reader() : cMidiData(nullptr) {}
  std::vector<BYTE> Read(const Bytes& b, const char* szName = "t.mid") {
    // The name is set before Init, so a refusal is reported under the name the test expects.
    m_strFile = szName;
    return Init(b.data(), b.size());
  }
};

// The events of an image (after the 22-byte head), checking the head on the way.
Bytes Events(const std::vector<BYTE>& img) {
  EXPECT_GE(img.size(), 22u);
  EXPECT_EQ(Bytes(img.begin(), img.begin() + 12), (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1}));
  const uint32_t nLen = static_cast<uint32_t>(img[18] << 24 | img[19] << 16 | img[20] << 8 | img[21]);
  EXPECT_EQ(nLen, img.size() - 22);
  return Bytes(img.begin() + 22, img.end());
}

// Seven bits per byte, most significant first, with the high bit on every byte except the last;
// for example 0x80 becomes 0x81 0x00, and four bytes reach at most 0x0FFFFFFF. WriteVarLen returns
// 0 for 0x10000000. ReadVarLen returns 0 when no byte below 0x80 comes within four bytes, and the
// bounded form returns 0 when the end comes first.
TEST(MidiData, VariableLengthNumbers) {
  const struct {
    DWORD v;
    Bytes bytes;
  } cases[] = {{0, {0x00}},
               {0x7F, {0x7F}},
               {0x80, {0x81, 0x00}},
               {0x3FFF, {0xFF, 0x7F}},
               {0x4000, {0x81, 0x80, 0x00}},
               {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
               {0x200000, {0x81, 0x80, 0x80, 0x00}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
  for (const auto& c : cases) {
    BYTE ab[4];
    ASSERT_EQ(WriteVarLen(ab, c.v), c.bytes.size()) << c.v;
    EXPECT_EQ(Bytes(ab, ab + c.bytes.size()), c.bytes);
    DWORD v = 0;
    EXPECT_EQ(ReadVarLen(c.bytes.data(), &v), c.bytes.size());
    EXPECT_EQ(v, c.v);
  }
  BYTE ab[4];
  EXPECT_EQ(WriteVarLen(ab, 0x10000000), 0);
  const BYTE endless[] = {0x81, 0x82, 0x83, 0x84, 0x05};
  DWORD v;
  EXPECT_EQ(ReadVarLen(endless, &v), 0);
  EXPECT_EQ(ReadVarLen(endless, endless + 2, &v), 0);  // the bounded form stops at the end
}

// Format 1 with division 480, which shows as 0x01 0xE0 at bytes 12 and 13. At tick 10, track 0's
// note comes first, then track 1's two notes, then track 2's note. The deltas are recomputed on
// the merged list: 0x14 for 10 to 30 and 0x1E for 30 to 60. Only one end of track is written, at
// tick 60, the latest track end.
TEST(MidiData, MergesTracksInTimeThenTrackOrderWithOneEndOfTrack) {
  Track t0, t1, t2;
  Ev(t0.events, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  Ev(t0.events, 10, {0x90, 0x30, 0x40});
  t0.nEndDelta = 5;  // ends at 15
  Ev(t1.events, 10, {0x91, 0x31, 0x40});
  Ev(t1.events, 0, {0x3C, 0x40});  // running status
  Ev(t1.events, 20, {0xC1, 0x05});
  t1.nEndDelta = 30;  // ends at 60, the latest
  Ev(t2.events, 10, {0x92, 0x32, 0x40});
  Reader r;
  std::vector<BYTE> img = r.Read(MakeSmf(1, 480, {t0, t1, t2}));
  ASSERT_FALSE(img.empty());
  EXPECT_EQ(img[12], 0x01);
  EXPECT_EQ(img[13], 0xE0);
  EXPECT_EQ(Events(img), (Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo at 0
                                0x0A, 0x90, 0x30, 0x40,                    // tick 10: track 0,
                                0x00, 0x91, 0x31, 0x40,                    // track 1,
                                0x00, 0x91, 0x3C, 0x40,                    // track 1 (status written out),
                                0x00, 0x92, 0x32, 0x40,                    // track 2
                                0x14, 0xC1, 0x05,                          // tick 30
                                0x1E, 0xFF, 0x2F, 0x00}));                 // one end at tick 60
}

// Each bad file gives an empty image and exactly one report line, with the expected text converted
// to CP932 for the comparison. The cases are a header length of 7, formats 2 and 3, a RIFF head,
// heads cut short, a changed MTrk id, the two track-count cases, a track with no end, a length
// that never ends, and a meta length far past the file.
TEST(MidiData, RefusesFilesThatAreNotStandardMidi) {
  SoundFolder folder;
  Track ok;
  Ev(ok.events, 0, {0x90, 0x40, 0x40});
  Bytes len7 = MakeSmf(0, 96, {ok});
  len7[7] = 7;
  Track noEnd = ok;
  noEnd.bNoEnd = true;
  Track endless = ok;
  // The empty event adds only a zero delta, so the next five bytes are read as a length whose
  // first four bytes all have the high bit set.
  Ev(endless.events, 0, {});
  endless.events.insert(endless.events.end(), {0x81, 0x81, 0x81, 0x81, 0x01});
  Track longMeta;
  Ev(longMeta.events, 0, {0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'x'});
  const Bytes whole = MakeSmf(0, 96, {ok});
  Bytes noTrackChunk = whole;
  // Byte 14 is the first letter of the MTrk id.
  noTrackChunk[14] = 'X';
  const struct {
    const char* szName;
    Bytes file;
    const char* szText;
  } cases[] = {
      {"len7.mid", len7, "Init 標準MIDIでない(6)"},
      {"fmt2.mid", MakeSmf(2, 96, {ok}), "Init 対応フォーマットが2でない"},
      {"fmt3.mid", MakeSmf(3, 96, {ok}), "Init 対応フォーマットが0または1でない"},
      {"riff.mid", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Init 標準MIDIでない(4)"},
      {"tiny.mid", Bytes{'M', 'T', 'h', 'd', 0, 0}, "Init 標準MIDIでない(4)"},
      {"head.mid", Bytes(whole.begin(), whole.begin() + 16), "Init 標準MIDIでない(4)"},
      {"mtrk.mid", noTrackChunk, "Init 標準MIDIでない(4)"},
      {"zero.mid", MakeSmf(0, 96, {ok}, 0), "Init 標準MIDIでない(4)"},
      {"more.mid", MakeSmf(1, 96, {ok}, 2), "Init 標準MIDIでない(4)"},
      {"noend.mid", MakeSmf(0, 96, {noEnd}), "Init 標準MIDIでない(4)"},
      {"endless.mid", MakeSmf(0, 96, {endless}), "Init 標準MIDIでない(4)"},
      {"longmeta.mid", MakeSmf(0, 96, {longMeta}), "Init 標準MIDIでない(4)"},
  };
  for (const auto& c : cases) {
    Reader r;
    const std::string strBefore = folder.Report();
    EXPECT_TRUE(r.Read(c.file, c.szName).empty()) << c.szName;
    EXPECT_EQ(folder.Report().substr(strBefore.size()), "Midi " + std::string(c.szName) + " " + Utf8ToCp932(c.szText) + "\n")
        << c.szName;
  }
  // Given a path, the constructor loads the file; a missing one leaves no image and reports that
  // it could not be opened.
  WriteFile("bgm/ok.mid", MakeSmf(0, 96, {ok}));
  EXPECT_TRUE(cMidiData("bgm\\ok.mid").HasImage());
  EXPECT_FALSE(cMidiData("bgm\\none.mid").HasImage());
  EXPECT_NE(folder.Report().find("Midi bgm\\none.mid Create " + SJ("ファイルが開けません")), std::string::npos);
}

// F8, FE and F1 are each read with two data bytes, and after F8 the two following bytes are taken
// as running status and written out with F8 again.
TEST(MidiData, SystemStatusesAreReadWithTwoDataBytes) {
  Track t;
  Ev(t.events, 0, {0x90, 0x40, 0x40});
  Ev(t.events, 2, {0xF8, 0x01, 0x02});  // timing clock
  Ev(t.events, 0, {0x03, 0x04});        // running status: another one
  Ev(t.events, 1, {0xFE, 0x00, 0x00});  // active sensing
  Ev(t.events, 0, {0xF1, 0x05, 0x06});
  Ev(t.events, 3, {0x80, 0x40, 0x00});
  Reader r;
  const std::vector<BYTE> img = r.Read(MakeSmf(0, 96, {t}));
  ASSERT_FALSE(img.empty());
  EXPECT_EQ(Events(img), (Bytes{0x00, 0x90, 0x40, 0x40, 0x02, 0xF8, 0x01, 0x02, 0x00, 0xF8, 0x03, 0x04,
                                0x01, 0xFE, 0x00, 0x00, 0x00, 0xF1, 0x05, 0x06, 0x03, 0x80, 0x40, 0x00,
                                0x00, 0xFF, 0x2F, 0x00}));
}

// Each gap keeps its delta as FF FF FF 7F, the largest four-byte number. At tick 0x0FFFFFFF, right
// after the text event, a copy of the tempo then in force (0x0F4240) is written at delta 0.
TEST(MidiData, LongGapGetsTempoEventsThatRepeatTheTempoInForce) {
  Track t;
  Ev(t.events, 0, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});
  Ev(t.events, 0, {0x90, 0x40, 0x40});
  Ev(t.events, 0x0FFFFFFF, {0xFF, 0x01, 0x01, 'a'});  // a text event inside the gap
  Ev(t.events, 0x0FFFFFFF, {0x80, 0x40, 0x00});       // 0x1FFFFFFE after the note
  Reader r;
  EXPECT_EQ(Events(r.Read(MakeSmf(0, 96, {t}))),
            (Bytes{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,                    //
                   0x00, 0x90, 0x40, 0x40,                                      //
                   0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x01, 'a',               // text at 0x0FFFFFFF
                   0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,                    // repeated tempo there
                   0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x40, 0x00,                    // the note off
                   0x00, 0xFF, 0x2F, 0x00}));
}

// With its status byte, the big message is one byte over kMidiMaxSysEx. It is dropped, but its
// delta of 5 is kept, so the short message that follows appears at delta 5 with its own length
// byte, and a line for sx.mid is reported.
TEST(MidiData, OversizeSystemExclusiveIsDroppedWithItsTimeKept) {
  SoundFolder folder;
  Track t;
  Ev(t.events, 0, {0x90, 0x40, 0x40});
  Bytes big;
  PutVar(big, 5);
  big.push_back(0xF0);
  PutVar(big, kMidiMaxSysEx);  // one byte too long with its status
  big.insert(big.end(), kMidiMaxSysEx, 0x11);
  t.events.insert(t.events.end(), big.begin(), big.end());
  Ev(t.events, 0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7});  // a short one stays
  Ev(t.events, 7, {0x80, 0x40, 0x00});
  Reader r;
  EXPECT_EQ(Events(r.Read(MakeSmf(0, 96, {t}), "sx.mid")),
            (Bytes{0x00, 0x90, 0x40, 0x40, 0x05, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x07, 0x80, 0x40, 0x00, 0x00, 0xFF,
                   0x2F, 0x00}));
  EXPECT_NE(folder.Report().find("Midi sx.mid Init"), std::string::npos);
}

}  // namespace
