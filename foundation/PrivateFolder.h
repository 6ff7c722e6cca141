// Folders that only this user may change: where ZOL keeps what another local
// user must neither read nor replace (the copies' locks and the command
// server's socket, the verdicts on the user's libraries).
#pragma once

#include <filesystem>
#include <string>

// Makes Folder (mode 0700) when it does not exist, and checks an existing
// one without following a link: it must be a folder of this user that nobody
// else may write, or another user could hold the locks or put a socket of
// his own where clients look for ZOL's. The folder it lies in is checked too:
// whoever may change that one can move Folder away and put his own in its
// place, so it must belong to this user or to the system, and one that
// everybody may write needs the sticky bit (as /tmp has). False, with the
// reason in Why, when the folder cannot be used.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why);
