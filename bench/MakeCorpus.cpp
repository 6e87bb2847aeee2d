// bench_make_corpus: writes one file of generated benchmark data, the same
// bytes for the same arguments.
//
//   bench_make_corpus KIND MEGABYTES OUTPUT [SEED]
//
// KIND text: words of a small vocabulary in skewed frequencies, with
// numbers, punctuation and CRLF line ends (compresses about 3:1, as prose
// and source do). binary: fixed-size records of counters, floats, short
// names and zero padding, as in program data and tables (about 4:1).
// random: incompressible bytes. Called by scripts/bench.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

const char* const kWords[] = {
    "the",        "of",      "and",      "to",      "in",       "a",
    "is",         "that",    "for",      "it",      "as",       "with",
    "be",         "on",      "not",      "this",    "by",       "are",
    "or",         "from",    "at",       "which",   "an",       "have",
    "any",        "all",     "file",     "archive", "member",   "folder",
    "window",     "install", "program",  "license", "software", "version",
    "distribute", "copy",    "source",   "code",    "work",     "terms",
    "conditions", "notice",  "provided", "without", "warranty", "including",
    "limited",    "purpose", "section",  "shall",   "under",    "other",
    "may",        "such",    "each",     "those",   "object",   "form",
    "modified"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

std::string TextChunk(std::mt19937_64& rng, std::size_t size) {
  std::string s;
  s.reserve(size + 64);
  // Skewed word choice: the square of a uniform value favours early words.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int lineLength = 0;
  while (s.size() < size) {
    const double u = unit(rng);
    const int word = static_cast<int>(u * u * kWordCount);
    if (rng() % 23 == 0) {
      s += std::to_string(rng() % 100000);
    } else {
      s += kWords[word];
    }
    lineLength += 6;
    const unsigned r = static_cast<unsigned>(rng() % 16);
    if (r == 0)
      s += ". ";
    else if (r == 1)
      s += ", ";
    else
      s += ' ';
    if (lineLength > 70) {
      s += "\r\n";
      lineLength = 0;
    }
  }
  s.resize(size);
  return s;
}

std::string BinaryChunk(std::mt19937_64& rng, std::size_t size,
                        std::uint32_t& counter) {
  std::string s;
  s.reserve(size + 64);
  char record[48];
  while (s.size() < size) {
    std::memset(record, 0, sizeof record);
    const std::uint32_t id = counter++;
    const float value =
        static_cast<float>(id % 1000) * 0.25f + static_cast<float>(rng() % 8);
    const std::uint16_t kind = static_cast<std::uint16_t>(rng() % 5);
    std::memcpy(record, &id, 4);
    std::memcpy(record + 4, &value, 4);
    std::memcpy(record + 8, &kind, 2);
    std::snprintf(record + 12, 20, "item%u", static_cast<unsigned>(id % 4096));
    const std::uint64_t noise = rng() & 0x0000FFFF0000FFFFull;
    std::memcpy(record + 36, &noise, 8);
    s.append(record, sizeof record);
  }
  s.resize(size);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: bench_make_corpus text|binary|random MEGABYTES OUTPUT "
                 "[SEED]\n");
    return 2;
  }
  const std::string kind = argv[1];
  const std::size_t total = std::strtoull(argv[2], nullptr, 10) << 20;
  std::mt19937_64 rng(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  constexpr std::size_t kChunk = 1 << 20;
  std::uint32_t counter = 0;
  for (std::size_t done = 0; done < total; done += kChunk) {
    std::string chunk;
    if (kind == "text") {
      chunk = TextChunk(rng, kChunk);
    } else if (kind == "binary") {
      chunk = BinaryChunk(rng, kChunk, counter);
    } else if (kind == "random") {
      chunk.resize(kChunk);
      for (std::size_t i = 0; i < kChunk; i += 8) {
        const std::uint64_t r = rng();
        std::memcpy(&chunk[i], &r, 8);
      }
    } else {
      std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
      return 2;
    }
    if (std::fwrite(chunk.data(), 1, chunk.size(), out) != chunk.size()) {
      std::perror(argv[3]);
      return 1;
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
