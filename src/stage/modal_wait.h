// The loops that hold the game thread inside its frame while a worker thread keeps drawing and
// presenting the stage: the modal wait of the pause thread and the ranking display.
#pragma once

class cStageScene;

// The pause thread's loop over the scene's m_PauseWait: 0 when the program was already closing,
// else 1.
int PauseThreadProc(cStageScene* pScene);
// The ranking display after a clear, on the ranking thread: 1 once it has ended.
int RankingThreadProc(cStageScene* pScene);
