// The guard against a second running copy. Every copy holds the lock
// "ZOLApp"; a later copy takes the first free name of "ZOLApp(2)" to
// "ZOLApp(10)" and is titled after its number. Each copy keeps every name it
// opened until it ends, so a copy that ends does not free its number while a
// later copy still runs. The lock files that no running copy holds any more
// are removed as a copy starts and as it ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where the locks and the command server's socket live: "zol" in the user's
// runtime folder, else zol-<uid> in the temporary folder, else (when those
// are too deep for a socket's name) /tmp/zol-<uid>.
std::filesystem::path NamedLockFolder();

class SecondCopyGuard {
 public:
  // Locks in Folder (NamedLockFolder for the program).
  explicit SecondCopyGuard(std::filesystem::path folder);
  ~SecondCopyGuard();
  SecondCopyGuard(const SecondCopyGuard&) = delete;
  SecondCopyGuard& operator=(const SecondCopyGuard&) = delete;

  // Asked when another copy runs: true to start this one too. DontAskAgain
  // receives the state of "Do not show this dialog next time".
  using AskFn = std::function<bool(bool& dontAskAgain)>;

  // Sets WindowTitle ("ZOL", or "ZOL(n)" for copy n) and NoMultWarning.
  // With MultipleCopies ("/MULT") no lock is taken and nothing asked. Asks
  // through Ask unless ZOL.NWM is in the program's folders; false when the
  // user declined and the program must end.
  bool CheckOtherInstances(bool multipleCopies, const AskFn& ask);

  // This copy's number: 1 for the first (or with "/MULT").
  int32_t CopyNumber() const { return copy_; }

  // The name of the command server's socket, held until the copy ends: the
  // first of "ZOL.DDE", "ZOL(2).DDE", ... "ZOL(10).DDE" from this copy's
  // number on that no running copy holds (a copy started with "/MULT" takes
  // the next free one). Empty when every name is held, or when a lock file
  // could not be opened: ClaimFailure then gives the system's error number.
  std::string ClaimServerName();
  int ClaimFailure() const { return claimFailure_; }

  // Makes again the lock files of the names this copy holds that are gone
  // (the folder was cleaned away while the copy ran), so that a copy started
  // later still finds them held. Called once the folder is there again.
  void Renew();

 private:
  struct HeldName {
    std::string name;
    int32_t handle;
  };

  bool Open(const std::string& name);

  std::filesystem::path folder_;
  std::vector<HeldName> held_;
  int claimFailure_ = 0;
  int32_t copy_ = 1;
};
