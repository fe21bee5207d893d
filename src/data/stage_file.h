// Loading a stage file for play: the trailer check, the read on the loader thread while the
// calling thread keeps its messages flowing, and the failure reports.
#pragma once
#include "data/stage.h"
#include "host/wintypes.h"

// Loads a stage file into g_EdStage and, when pSnapshot is given, takes the start-of-play settings
// into it. With bNumbered the newest "<name>.stg4_NNN" is loaded (0 without a message when there is
// none). 1 when the stage is ready to play; 0 after the failure has been shown in a box and the
// report log. A damaged file or a stage without a hero also closes the program unless
// bCloseOnFault is FALSE (a caller that goes back to its menu).
int LoadStageFile(const char* szName, BOOL bNumbered, cEdStage* pSnapshot, BOOL bCloseOnFault = TRUE);
// 0 when a file of version 174 or later does not end in the trailer (reported; WM_CLOSE posted
// when bClose).
int CheckStageFileTrailer(const char* szPath, BOOL bClose = TRUE);
// The report for a project file that could not be loaded (newer version, or unreadable).
void ReportRecordLoadFailure(const char* szName);

// What the loader thread is given and gives back.
struct STAGELOADJOB;
unsigned LoadStageThreadProc(void* pJob);
