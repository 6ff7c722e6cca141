// What the documents supply to the folders below them, which reach the
// documents' files and the macro interpreter only through seams of their own.
// The program installs them at start-up, and so do the tests that exercise
// those paths.
#pragma once

void InstallDocumentSeams();
