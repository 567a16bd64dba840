/*
 * Keeps the records in one row with applied_ as the cursor: those before it are in effect, those
 * from it up to count_ can be redone. Adding puts a record at the cursor, and marks on records
 * show where steps begin and end. A walk moves the cursor record by record until it meets the mark
 * for its direction.
 */
#include "history/history.h"

#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <stdexcept>

namespace history {

struct HistoryMember {
  std::deque<std::unique_ptr<Record>> records;  // exactly count records
};

void Record::AppendBlock(const void* bytes, int n) {
  void* block = AppendBlock(n);
  if (n > 0) std::memcpy(block, bytes, std::size_t(n));
}

void* Record::AppendBlock(int n) {
  if (n < 0) throw Exception(0);
  const std::int32_t header[2] = {0, n};
  // Each block costs 8 bytes of header: a first block of 5 bytes makes the payload 13 long, its
  // data starting at offset 8.
  const std::size_t at = payload_.size();
  try {
    payload_.resize(at + sizeof header + std::size_t(n));
  } catch (const std::bad_alloc&) {
    throw Exception(0);
  } catch (const std::length_error&) {
    throw Exception(0);
  }
  std::memcpy(payload_.data() + at, header, sizeof header);
  return payload_.data() + at + sizeof header;
}

const void* Record::ReadBlock(int* n) {
  std::int32_t header[2];
  // The sizes are compared by subtraction, which cannot wrap because readPosition_ never passes
  // the end. A cut-off or negative block leaves the position where it was.
  if (payload_.size() - readPosition_ < sizeof header) return nullptr;
  std::memcpy(header, payload_.data() + readPosition_, sizeof header);
  const std::size_t start = readPosition_ + sizeof header;
  if (header[1] < 0 || payload_.size() - start < std::size_t(header[1])) return nullptr;
  readPosition_ = start + std::size_t(header[1]);
  *n = header[1];
  return payload_.data() + start;
}

History::History() : member_(new HistoryMember) {}
History::~History() = default;

void History::BeginStep() {
  // Only the outermost call clears the flag, so a nested one does not mark a second first record.
  if (depth_ == 0 && !iterating_) stepHasRecords_ = false;
  ++depth_;
}

void History::AddRecord(std::unique_ptr<Record> record) {
  if (iterating_) return;
  std::deque<std::unique_ptr<Record>>& records = member_->records;
  // Make room first, so a failure leaves the history as it was.
  records.emplace_back();
  if (!stepHasRecords_) {
    record->firstOfStep_ = true;
    stepHasRecords_ = true;
  }
  records.back() = std::move(record);
  // With applied_ 3 and count_ 5 the deque holds six here. Erasing indexes 3 and 4 leaves the new
  // record at index 3, and both counts end at 4.
  if (applied_ < count_) {
    // The steps that could have been redone are gone.
    records.erase(records.begin() + applied_, records.end() - 1);
    count_ = applied_;
  }
  ++count_;
  ++applied_;
}

void History::EndStep() {
  if (stepHasRecords_ && applied_ > 0) member_->records[applied_ - 1]->lastOfStep_ = true;
  // A stray EndStep must not drive depth below zero: BeginStep would then
  // never start a fresh step again.
  if (depth_ > 0) --depth_;
}

Record* History::Walk() {
  if (iterationUndo_ ? applied_ == 0 : applied_ == count_) {
    iterating_ = false;
    return nullptr;
  }
  Record* record =
      iterationUndo_ ? member_->records[--applied_].get() : member_->records[applied_++].get();
  // A record may be undone and redone many times, so each visit reads its blocks from the start.
  record->readPosition_ = 0;
  // The marked record is still handed out; the following NextRecord returns null.
  if (iterationUndo_ ? record->firstOfStep_ : record->lastOfStep_) iterating_ = false;
  return record;
}

Record* History::FirstRecord(bool undo) {
  iterationUndo_ = undo;
  iterating_ = true;
  return Walk();
}

Record* History::NextRecord() { return iterating_ ? Walk() : nullptr; }

void History::Abort() {
  if (depth_ > 0 && stepHasRecords_) {
    // The empty loop only moves applied_ back to the step's first record; nothing is applied to
    // the caller's data.
    for (Record* r = FirstRecord(true); r; r = NextRecord()) {
    }
    std::deque<std::unique_ptr<Record>>& records = member_->records;
    records.erase(records.begin() + applied_, records.end());
    count_ = applied_;
  } else if (iterating_) {
    // Walking the other way regains the boundary: an undo stopped after two of three records has
    // applied_ two lower, and the forward walk adds those two back.
    for (Record* r = FirstRecord(!iterationUndo_); r; r = NextRecord()) {
    }
  }
  // Callers that failed may have skipped their EndStep, so the next BeginStep must count as
  // outermost.
  depth_ = 0;
}

}  // namespace history
