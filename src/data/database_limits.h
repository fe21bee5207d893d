// Lets command validation ask the loaded databases for their row counts and sword frames.
#pragma once

void ConnectDatabaseLimits();
