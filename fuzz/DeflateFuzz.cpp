// Fuzz target: the Deflate decoder (method 8) behind ExtractZipMember, with
// the input laid out as MemberInput.h describes, and zlib as the oracle:
// whenever zlib's raw inflate accepts the data as a complete stream, the
// engine must extract it without error to the same bytes. (The engine
// accepts more than zlib: distances before the start, incomplete distance
// codes; it rejects nothing that zlib accepts.)
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzMachine.h"
#include "MemberInput.h"

namespace {

// Streams that inflate to more than this are left to the plain checks, to
// keep each run quick.
constexpr std::size_t kMaxOracleOutput = 4 << 20;

// zlib's output for a complete raw Deflate stream at the start of data, and
// the stream's length, or false.
bool InflateWithZlib(const std::string& data, std::string* plain,
                     std::size_t* streamLength) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  char block[1 << 15];
  int status = Z_OK;
  while (status == Z_OK && plain->size() <= kMaxOracleOutput) {
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = sizeof block;
    status = inflate(&z, Z_NO_FLUSH);
    plain->append(block, sizeof block - z.avail_out);
    if (status == Z_BUF_ERROR) break;  // the input ended inside the stream
  }
  *streamLength = data.size() - z.avail_in;
  inflateEnd(&z);
  return status == Z_STREAM_END && plain->size() <= kMaxOracleOutput;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::TMemberInput input;
  if (!fuzz::ParseMemberInput(data, size, &input)) return 0;
  std::string plain;
  std::size_t streamLength = 0;
  if (!InflateWithZlib(input.Data, &plain, &streamLength)) {
    fuzz::ExtractFuzzMember(8, input);
    return 0;
  }
  // The member is the stream alone: with flag bit 3 its data descriptor has
  // to follow the stream's last byte directly.
  input.Data.resize(streamLength);
  input.Crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(plain.data()),
            static_cast<uInt>(plain.size())));
  const fuzz::TMemberOutcome outcome = fuzz::ExtractFuzzMember(8, input);
  if (outcome.Result != 0)
    fuzz::Fail("zlib inflates the stream, the engine fails it");
  if (*outcome.Output != plain)
    fuzz::Fail("the engine's output differs from zlib's");
  return 0;
}
