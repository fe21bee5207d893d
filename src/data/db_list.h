// The ten database lists, in their load order.
#pragma once

enum DBLIST {
  DB_ANIMESET,
  DB_ANIME,
  DB_BMPCHARAEXC,
  DB_SWORDTYPE,
  DB_EFFECT,
  DB_CHARAEFFECT,
  DB_SCREFFECT,
  DB_PICTURE,
  DB_SOUND,
  DB_BGM,
  DB_LIST_COUNT
};
