#include "platform/store/JournalCheck.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace hr {

namespace {

// The layout of SQLite's write-ahead log file (its documented file format): a 32-byte header,
// then frames of a 24-byte header and one page each. All numbers are big-endian.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagic = 0x377f0682; // the low bit picks the checksum's word order
constexpr std::uint32_t kVersion = 3007000;
// A journal larger than this is not one of ours; reading it all is not worth the start.
constexpr std::uintmax_t kLargestChecked = 64u << 20;

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

struct Checksum {
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    bool operator==(const Checksum&) const = default;
};

// The running checksum over n bytes (n a multiple of 8), words read in the journal's order.
Checksum addBytes(Checksum c, const unsigned char* p, std::size_t n, bool bigEndian) {
    auto word = [bigEndian](const unsigned char* q) {
        return bigEndian ? be32(q)
                         : (std::uint32_t(q[3]) << 24) | (std::uint32_t(q[2]) << 16) |
                               (std::uint32_t(q[1]) << 8) | std::uint32_t(q[0]);
    };
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        c.s1 += word(p + i) + c.s2;
        c.s2 += word(p + i + 4) + c.s1;
    }
    return c;
}

struct Frame {
    const unsigned char* head;
    bool isCommit() const { return be32(head + 4) != 0; }
    bool sameGeneration(std::uint32_t salt1, std::uint32_t salt2) const {
        return saltBytesDiffering(salt1, salt2) == 0;
    }
    // In how many of their eight bytes the frame's salts differ from these. Frames left over
    // from an earlier generation differ in several (the second salt is random at each
    // restart); one byte is a frame of this generation, damaged.
    int saltBytesDiffering(std::uint32_t salt1, std::uint32_t salt2) const {
        int differing = 0;
        for (int k = 0; k < 4; ++k) {
            const int shift = 24 - 8 * k;
            if (head[8 + k] != static_cast<unsigned char>(salt1 >> shift)) ++differing;
            if (head[12 + k] != static_cast<unsigned char>(salt2 >> shift)) ++differing;
        }
        return differing;
    }
};

} // namespace

std::optional<JournalDamage> findJournalDamage(const std::filesystem::path& journal) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(journal, ec);
    if (ec || size == 0 || size > kLargestChecked) return std::nullopt;
    std::ifstream in(journal, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < kHeaderBytes) return JournalDamage{};

    const std::uint32_t magic = be32(data);
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t pageSize = be32(data + 8);
    if (pageSize == 1) pageSize = 65536;
    const bool pageSizeOk =
        pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    const Checksum headerSum = addBytes({}, data, 24, bigEndian);
    const bool headerOk = (magic & ~1u) == kMagic && be32(data + 4) == kVersion && pageSizeOk &&
                          headerSum == Checksum{be32(data + 24), be32(data + 28)};
    if (!pageSizeOk) return JournalDamage{};
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    auto frameAt = [&](std::size_t i) -> std::optional<Frame> {
        const std::size_t offset = kHeaderBytes + i * frameBytes;
        if (offset + kFrameHeaderBytes > n) return std::nullopt;
        return Frame{data + offset};
    };
    // The saves of one generation of frames from frame `from` on.
    auto commitsFrom = [&](std::size_t from, std::uint32_t salt1, std::uint32_t salt2) {
        int commits = 0;
        for (std::size_t i = from; auto f = frameAt(i); ++i)
            if (f->sameGeneration(salt1, salt2) && f->isCommit()) ++commits;
        return commits;
    };

    if (!headerOk) {
        const auto first = frameAt(0);
        if (!first) return JournalDamage{}; // a header alone: nothing readable was lost
        const int lost = commitsFrom(0, be32(first->head + 8), be32(first->head + 12));
        return JournalDamage{lost > 0 ? std::optional<int>(lost) : std::nullopt};
    }
    const std::uint32_t salt1 = be32(data + 16);
    const std::uint32_t salt2 = be32(data + 20);
    Checksum running = headerSum;
    for (std::size_t i = 0;; ++i) {
        const std::size_t offset = kHeaderBytes + i * frameBytes;
        if (offset == n) return std::nullopt; // every frame whole
        const auto frame = frameAt(i);
        // A frame header is written in one piece: a part of one means the file was cut.
        if (!frame) return JournalDamage{};
        // The end of this generation: what follows is left over from before the journal
        // restarted, unless frames of this generation turn up again after it.
        const int saltDifference = frame->saltBytesDiffering(salt1, salt2);
        if (saltDifference > 1) {
            const int lost = commitsFrom(i + 1, salt1, salt2);
            if (lost == 0) return std::nullopt;
            return JournalDamage{lost};
        }
        if (offset + frameBytes > n) {
            // A header with none of its page is a frame whose page was not yet written when the
            // game stopped; a page cut part way is a file cut short.
            if (offset + kFrameHeaderBytes == n) return std::nullopt;
            return frame->isCommit() ? JournalDamage{1} : JournalDamage{};
        }
        const Checksum sum = addBytes(addBytes(running, frame->head, 8, bigEndian),
                                      frame->head + kFrameHeaderBytes, pageSize, bigEndian);
        const bool whole = saltDifference == 0 && be32(frame->head) != 0 &&
                           sum == Checksum{be32(frame->head + 16), be32(frame->head + 20)};
        if (whole) {
            running = sum;
            continue;
        }
        const int later = commitsFrom(i + 1, salt1, salt2);
        const int lost = (frame->isCommit() ? 1 : 0) + later;
        if (lost == 0) return std::nullopt; // only frames of a save that never finished
        // A bad last frame of its generation with older frames after it can be one whose page
        // was being rewritten when the game stopped: a save that never finished, not damage.
        // So can a bad last frame at the very end of a journal that has restarted (its
        // checkpoint count above zero): the older frames ended just there.
        const auto next = frameAt(i + 1);
        const bool restarted = be32(data + 12) > 0;
        if (later == 0 && (next ? !next->sameGeneration(salt1, salt2) : restarted))
            return std::nullopt;
        return JournalDamage{lost};
    }
}

} // namespace hr
