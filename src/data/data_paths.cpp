#include "data/data_paths.h"

const char* PathEntry(int nIndex) {
  switch (nIndex) {
    case PATH_WORLDMAP: return "data\\WorldMap.dat";
    case PATH_SYSTEMDATA: return "data\\System.dat";
    case PATH_RANK_STORY: return "user_data\\story\\";
    case PATH_RANK_CHALLENGE: return "user_data\\challenge\\";
    case PATH_RANK_FREE: return "user_data\\free\\";
    case PATH_STORY_PREFIX: return "user_data\\story\\Story";
    case PATH_CHALLENGE: return "user_data\\challenge\\Challenge.dat";
    case PATH_OPTION: return "user_data\\Option.dat";
    case PATH_BOOT: return "user_data\\Boot.dat";
    default: return "";
  }
}

const char* ExtEntry(int nIndex) { return nIndex == EXT_RANKING ? "rkg" : ""; }
