// The Make Distributable Information file (.MDI): a setup kept to make the
// same distributable program again.
#pragma once

#include <filesystem>
#include <string>

#include "documents/DistributableWriter.h"

// The EXE name as a string[255], then a trailer image of the setup with the
// fields as typed, program size 0 and always five documents.
std::string EncodeDistributableInfo(const DistributableSetupRec& setup);
// False for an image too short to hold both. An image of version 1 knows
// nothing of the ninth option, which stays off.
bool DecodeDistributableInfo(const std::string& bytes, DistributableSetupRec& setup);

// Written whole or not at all; false with the input/output error pending.
bool SaveDistributableInfo(const std::filesystem::path& file, const DistributableSetupRec& setup);
// False with the error pending (374 for a missing file).
bool LoadDistributableInfo(const std::filesystem::path& file, DistributableSetupRec& setup);
