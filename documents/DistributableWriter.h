// Writing a distributable program: a copy of the running program with up to
// five documents and what they need appended, so that it starts straight
// into them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/DistributableTrailer.h"

// One "File k" page of the setup.
struct DistributablePageRec {
  std::string FileName;  // full name as typed; empty for an unused page
  std::string HelpFile;  // as typed
  std::string MenuText;
  std::array<uint8_t, kDocumentOptionCount> Options{1, 1, 1, 0, 0, 0, 0, 0, 0};

  bool operator==(const DistributablePageRec&) const = default;
};

struct DistributableSetupRec {
  std::string ExeName;
  bool ShowMessage = false;
  std::string Message;
  std::array<std::string, 3> Splash{"This is a special purpose version of ZOL",
                                    "that has been developed to run specific problems.",
                                    "This program may be freely distributed."};
  std::array<DistributablePageRec, kMaxEmbeddedDocuments> Pages;

  bool operator==(const DistributableSetupRec&) const = default;
};

// The defaults block as the defaults file holds it. The application frame,
// which owns the defaults, installs it; false with the error pending.
inline std::function<bool(std::string& block)> DefaultsBlockWriter;

// A help file's name as a distributable stores it, where the leading ".." is
// read as the program's folder: a drive letter is dropped, a rooted name
// loses its first folder level to "..", any other name gets "..\" in front.
std::string HelpFileRelativeForm(const std::string& name);

// The stored form of a help file for a program written into ProgramFolder: a
// file of this machine in or below that folder keeps its path from there;
// one elsewhere keeps only its name and is added to Shipped, for the user
// to place beside the program. Names of another system follow
// HelpFileRelativeForm.
std::string StoredHelpFile(const std::string& name, const std::filesystem::path& programFolder,
                           std::vector<std::string>* shipped);

// The files the user must ship with the program: the library files of the
// loaded routines (each once), the files of the external functions and
// procedures, the lookup files in use, the substance files loaded, and the
// help files that lie outside the program's folder.
std::vector<std::string> DistributableNoticeFiles(const DistributableSetupRec& setup,
                                                  const std::filesystem::path& target);

// Refuses (420) a target that is the running program, one of the setup's
// documents, or a name that ZOL itself uses for documents, text, libraries
// or exports.
bool CheckDistributableTarget(const std::filesystem::path& program, const std::filesystem::path& target,
                              const DistributableSetupRec& setup);

// Writes Target from the program file Program and the setup: the program,
// the units table, each named document, the named constants, the defaults,
// the trailer and the marker. Target is written whole or not at all, and
// gets the program's permissions. False with ErrCode: 420 for a refused
// target, 374 for a missing document, the input/output message otherwise.
bool WriteDistributable(const std::filesystem::path& program, const std::filesystem::path& target,
                        const DistributableSetupRec& setup);
