// Program-wide initialisation at start-up.
#pragma once

// Sets every piece of program-wide state to its initial value: the character
// sets for the user's decimal separator, the main problem, the function and
// substance tables, the defaults and the default variable information. Needs
// ProgramDir (and FolderList, when the user has remembered folders). False
// when the defaults cannot be read and the program cannot start.
bool InitializeProgram();
