#include "history/path_steps.h"

#include <vector>

#include "formats/path_difference.h"
#include "model/path.h"

namespace history {

bool RecordPathStep(History& history, const kav::Path& lastState, const kav::Path& path) {
  std::vector<char> bytes(static_cast<std::size_t>(kav::DifferenceSize(lastState, path)));
  const int written = kav::CreateDifference(lastState, path, bytes.data(), int(bytes.size()));
  if (written == 0) return false;
  std::unique_ptr<Record> record(new Record(KindPath));
  record->AppendBlock(bytes.data(), written);
  bytes = std::vector<char>();  // the step no longer needs the tables
  history.BeginStep();
  history.AddRecord(std::move(record));
  history.EndStep();
  return true;
}

bool ApplyPathSteps(History& history, kav::Path& path, bool undo) {
  Record* record = history.FirstRecord(undo);
  if (!record) return false;
  for (; record; record = history.NextRecord()) {
    if (record->kind() != KindPath) continue;
    int size = 0;
    if (const void* difference = record->ReadBlock(&size))
      kav::UndoRedoPath(undo, path, path, difference, size);
  }
  return true;
}

}  // namespace history
