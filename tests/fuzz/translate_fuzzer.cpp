// A libFuzzer target for the Oracle dialect layer: each input is one statement or anonymous block, translated and
// then run on the host's schema, in the host's Oracle transaction mode, and rolled back. Bad input must end in a
// database or conversion error: anything else (a crash, a sanitizer report, another exception, a hang) is a fault.
// Built with -DVORNA_FUZZ=ON (clang); the seed corpus is platform/db/testdata/*.sql. See README for the command.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/schema/schema.h"
#include "platform/db/db.h"

namespace {

class FixedClock : public vorna::ServerClock {
 public:
  vorna::TDateTime now() const override { return vorna::EncodeDate(2026, 12, 14) + vorna::EncodeTime(10, 30, 0, 0); }
};

struct Target {
  std::unique_ptr<vorna::Connection> connection;
  std::shared_ptr<vorna::host::HostSessionState> session;
  Target() {
    vorna::ConnectionOptions options;
    options.clock = std::make_shared<FixedClock>();
    options.busyTimeoutMs = 0;
    connection = std::make_unique<vorna::Connection>(options);
    session = vorna::host::installHostDatabase(*connection);
    connection->commit();
  }
};

bool startsWithWord(const std::string& s, const char* word) {
  std::size_t i = s.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return false;
  for (std::size_t k = 0; word[k] != '\0'; ++k, ++i)
    if (i >= s.size() || (s[i] & ~0x20) != word[k]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  std::string sql(reinterpret_cast<const char*>(data), size);
  try {
    vorna::translateOracleSql(*target.connection, sql);
  } catch (const vorna::EDatabaseError&) {
  } catch (const vorna::EConvertError&) {
  }
  // Schema changes would stay (Oracle commits DDL): they are translated only, so that every input meets one schema.
  if (startsWithWord(sql, "CREATE") || startsWithWord(sql, "DROP") || startsWithWord(sql, "ALTER")) return 0;
  try {
    target.connection->execute(sql);
  } catch (const vorna::EDatabaseError&) {
  } catch (const vorna::EConvertError&) {
  }
  target.connection->rollback();
  return 0;
}
