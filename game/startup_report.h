// The block that describes the machine at the top of debug.log.
#pragma once

void LogSystemInformation();
void LogOsVersion();
