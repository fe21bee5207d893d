/*
 * Converts text between UTF-8 and code page 932 through iconv. The output buffer grows as needed,
 * and each input byte that iconv rejects is replaced by one '?'.
 */
#include "host/text/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::string Convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // When iconv cannot open the pair of encodings, the input comes back unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  // Starts with room for four output bytes per input byte plus a margin. E2BIG doubles the buffer
  // and keeps the bytes already written at their offset.
  out.resize(in.size() * 4 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // A call that does not fail has used all the input, so the loop ends here.
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // An invalid or incomplete sequence: emit '?' and skip one byte.
    if (dstLeft == 0) {
      size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    *dst++ = '?';
    --dstLeft;
    // Only one byte is skipped, so a broken multi-byte sequence can produce more than one '?' as
    // the bytes after it are retried.
    ++src;
    --srcLeft;
  }
  // Cuts the buffer back to the bytes actually written.
  out.resize(out.size() - dstLeft);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }
std::string Cp932ToUtf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932"); }
