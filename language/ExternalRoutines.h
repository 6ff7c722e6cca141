// The routines of user libraries that equations may call: external functions,
// which return one value, and external procedures, which return several
// outputs through a CALL statement. The library loader registers them; the
// compiler refers to each by its registration number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What functions and procedures record alike.
struct ExternalRoutineRec {
  std::string HelpFile;  // at most 100 characters
  std::string Folder;    // made the current folder around every call
  std::string FilePath;
  void* Library = nullptr;
  uint8_t FirstOfLibrary = 0;  // 1 for the first routine registered from its file
  std::string Name;            // upper case, at most 30 characters
  void* Entry = nullptr;
  int32_t NInScratch = 0, NOutScratch = 0;  // work values of the function information
  int32_t Index = 0;  // registration number; compiled code names the routine by it
};

struct ExternalFuncRec : ExternalRoutineRec {};

// The procedures that ZOL serves itself under the external-procedure
// conventions.
enum class BuiltinProcedure : uint8_t { None, ExtProp, Janaf };

struct ExternalProcRec : ExternalRoutineRec {
  void* FortranEntry = nullptr;
  uint8_t FortranStyle = 0;  // 1: inputs and outputs as arrays of 64-bit reals
  BuiltinProcedure Builtin = BuiltinProcedure::None;
  // The last call's inputs and outputs as the routine took and gave them, so
  // that the equations of one CALL statement cost one call of the routine.
  // Sized by the call; empty until a call has run.
  std::vector<long double> CachedInputs, CachedOutputs;
  int32_t CachedStringIndex = -1;
  // The input and output counts of the last compiled CALL of the procedure.
  int32_t InputCount = 0, OutputCount = 0;
};

struct ExternalRoutinesRec {
  // The procedure whose CALL is being compiled: in the equations generated
  // for its outputs its name stands for the token 254.
  const ExternalProcRec* ProcedureBeingCalled = nullptr;
  // In registration order.
  std::vector<std::unique_ptr<ExternalFuncRec>> ExternalFuncList;
  std::vector<std::unique_ptr<ExternalProcRec>> ExternalProcList;
  // The registration numbers given so far; they restart with the lists, as
  // compiled code finds a routine at its number's place in its list.
  int32_t RegisteredFunctions = 0;
  int32_t RegisteredProcedures = 0;
};
// A reset forgets every routine; the libraries they came from are released
// by their loader (frame's ReleaseExternalLibraries).
inline ExternalRoutinesRec ExternalRoutines;

// Appends a routine under the next registration number of its list; the first
// registration of a name wins, so a repeated name is refused (nullptr).
ExternalFuncRec* AddExternalFunction(std::unique_ptr<ExternalFuncRec> routine);
ExternalProcRec* AddExternalProcedure(std::unique_ptr<ExternalProcRec> routine);
// Forgets every routine and restarts both registration counts (the whole
// record).
void ClearExternalRoutines();

// The routine whose name is UpperName, or nullptr.
ExternalFuncRec* FindExternalFunction(std::string_view upperName);
ExternalProcRec* FindExternalProcedure(std::string_view upperName);
