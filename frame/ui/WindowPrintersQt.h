// The windows' Print operations, handed to the print commands, and the
// desktop's print devices.
#pragma once

void InstallWindowPrinters();
