// The records never reach up: no file of src/data includes stage play, the front end or the
// graphics functions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// "file:line: include" for every include of a folder the given one may not use.
std::vector<std::string> ForbiddenIncludes(const std::filesystem::path& dir, const std::vector<std::string>& vecBanned) {
  std::vector<std::string> vecFound;
  const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string strLine;
    for (int nLine = 1; std::getline(in, strLine); ++nLine) {
      std::smatch m;
      if (!std::regex_search(strLine, m, include)) continue;
      for (const std::string& strBanned : vecBanned)
        if (m[1].str().starts_with(strBanned))
          vecFound.push_back(entry.path().filename().string() + ":" + std::to_string(nLine) + ": " + m[1].str());
    }
  }
  std::sort(vecFound.begin(), vecFound.end());
  return vecFound;
}

TEST(Layering, DataIncludesNoStageFrontEndOrGraphics) {
  const std::filesystem::path data = std::filesystem::path(QM_SOURCE_DIR) / "data";
  ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
  EXPECT_EQ(ForbiddenIncludes(data, {"stage/", "frontend/", "platform/graphics/"}), std::vector<std::string>{});
}

// The scan itself finds what it looks for.
TEST(Layering, ScanFindsAForbiddenInclude) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qm_layering_scan_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "a.h") << "#pragma once\n#include \"base/record.h\"\n  #  include \"stage/item.h\"\n";
  std::ofstream(dir / "b.cpp") << "// #include \"stage/x.h\" in a comment starts no include\n#include <frontend/y.h>\n";
  EXPECT_EQ(ForbiddenIncludes(dir, {"stage/", "frontend/"}),
            (std::vector<std::string>{"a.h:3: stage/item.h", "b.cpp:2: frontend/y.h"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
