#include "common/report/traetemp.h"

#include <algorithm>
#include <string>

#include "platform/os/paths.h"
#include "platform/os/record_file.h"

namespace {

constexpr std::size_t kRecordLength = 8;
const char kFirstRecord[] = "$0000001";

// The record after `record`: the same first byte, the counter plus one, past
// 9999999 back to 0000000. A position that is not a digit counts as 0.
std::string next(const std::string& record) {
  unsigned long counter = 0;
  for (std::size_t i = 1; i < kRecordLength; ++i) {
    char ch = i < record.size() ? record[i] : '0';
    counter = counter * 10 + (ch >= '0' && ch <= '9' ? ch - '0' : 0);
  }
  std::string digits = std::to_string((counter + 1) % 10'000'000);
  return record.substr(0, 1) + std::string(7 - digits.size(), '0') + digits;
}

// The next record of the counter file, which then holds the one after it;
// nothing when the file cannot be read and rewritten. Rewritten in place, not
// whole through a new file and a rename: the lock belongs to the open file,
// so a process waiting for it on the old file would read a stale counter
// once the new file took the name, and hand out a name already given. One
// record of 8 bytes in one block is never seen half-written.
bool takeNumber(std::string& record) {
  teskal::os::RelativeFile control(teskal::os::sharedTempFolder() / "CTRLTEMP.TMP", kRecordLength);
  if (!control.open(teskal::os::OpenMode::InputOutputCreate).ok()) return false;
  teskal::os::FileStatus status = control.read(1, record);
  if (status == "23") {
    record = kFirstRecord;
    status = control.write(1, record);
  }
  return status.ok() && control.rewrite(1, next(record)).ok() && control.close().ok();
}

// The next name of kind `kind` into the `width` characters of `nombre`,
// blank when it cannot be had or does not fit.
void traerNombre(char32_t kind, char32_t* nombre, std::size_t width) {
  std::fill_n(nombre, width, U' ');
  // The folders are made when a company is chosen, not here.
  std::string record;
  if (!takeNumber(record)) return;

  std::u32string name =
      teskal::records::decodeUtf8(teskal::os::sharedTempFolder("teskalkwx").string() + "/");
  if (kind == U'C') {
    name += U"TEMPRDC.TMP";
  } else {
    // The record's bytes as they stand, its first one included.
    for (unsigned char byte : record) name += static_cast<char32_t>(byte);
    name += kind == U'R' ? U".KWD" : kind == U'D' ? U".KWE" : U".TMP";
  }
  if (name.size() > width) return;
  std::copy(name.begin(), name.end(), nombre);
}

}  // namespace

void TRAETEMP(const teskal::records::Text<1>& tipo, teskal::records::Text<72>& nombre) {
  traerNombre(tipo[0], nombre.c, nombre.width);
}

void TRAETEMP(const teskal::records::Text<1>& tipo, teskal::records::Text<256>& nombre) {
  traerNombre(tipo[0], nombre.c, nombre.width);
}
