// The editor's linear undo history. A step is the run of records added
// between BeginStep and EndStep; undo walks the last applied step's records
// backwards, redo walks the next step's records forwards, and the caller
// applies each record as it gets it. The history knows nothing of paths.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace history {

// Not a kav::Exception: the editor reports it with its generic message.
class Exception {
 public:
  explicit Exception(int code) noexcept : code_(code) {}
  virtual ~Exception() = default;
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// A four-character kind, as its bytes lie in memory ("path" is 70 61 74 68).
constexpr std::uint32_t MakeKind(const char (&name)[5]) {
  // Little-endian memory order on every target we build for.
  return std::uint32_t(std::uint8_t(name[0])) | std::uint32_t(std::uint8_t(name[1])) << 8 |
         std::uint32_t(std::uint8_t(name[2])) << 16 | std::uint32_t(std::uint8_t(name[3])) << 24;
}
constexpr std::uint32_t KindPath = MakeKind("path");

// A kind and a payload of blocks: a 32-bit 0, a 32-bit length n (native
// order), then n bytes.
class Record {
 public:
  explicit Record(std::uint32_t kind) noexcept : kind_(kind) {}
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  std::uint32_t kind() const noexcept { return kind_; }

  // Throws history::Exception(0) when the payload cannot grow.
  void AppendBlock(const void* bytes, int n);
  // The same for a block its caller fills: the address of its n bytes,
  // valid until the payload grows again.
  void* AppendBlock(int n);

  // The next block's bytes inside the payload, and its size in *n; null
  // when no whole block is left.
  const void* ReadBlock(int* n);

  const std::vector<unsigned char>& payload() const noexcept { return payload_; }

 private:
  friend class History;

  std::uint32_t kind_;
  std::vector<unsigned char> payload_;
  std::size_t readPosition_ = 0;
  bool firstOfStep_ = false;
  bool lastOfStep_ = false;
};

struct HistoryMember;

class History {
 public:
  History();
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  void BeginStep();
  // Takes the record. After some undos it first discards every step that
  // could have been redone. During a walk the record is dropped.
  void AddRecord(std::unique_ptr<Record> record);
  void EndStep();

  bool CanUndo() const noexcept { return applied_ > 0; }
  bool CanRedo() const noexcept { return applied_ < count_; }

  // Starts a walk over one step: undo hands out its records last to first,
  // redo first to last. Null when there is nothing (more) to walk. The
  // records stay owned by the history.
  Record* FirstRecord(bool undo);
  Record* NextRecord();

  // After a failure in the middle of an edit: forgets the open step, or
  // returns an interrupted walk to the step boundary where it began.
  void Abort();

 private:
  Record* Walk();

  std::unique_ptr<HistoryMember> member_;
  int depth_ = 0;
  int count_ = 0;
  int applied_ = 0;
  bool stepHasRecords_ = false;
  bool iterating_ = false;
  bool iterationUndo_ = false;
};

}  // namespace history
