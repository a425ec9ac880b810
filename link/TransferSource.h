#pragma once
// Where the data of an outgoing transfer come from. SendTransfer asks for each
// block as it is about to send it, so a file goes out as it is read and what a
// transfer holds in memory is one block, whatever the file's length.

#include <cstdint>
#include <cstring>

namespace quendrel {

class TransferSource {
public:
    virtual ~TransferSource() = default;
    // Copies the n bytes at offset into out; false when they could not be had
    // (the transfer then fails).
    virtual bool Read(std::uint32_t offset, std::uint8_t* out, std::uint32_t n) = 0;
};

// Data already in memory: a request, a probe, a test's bytes.
class MemorySource final : public TransferSource {
public:
    explicit MemorySource(const std::uint8_t* data) : data_(data) {}
    bool Read(std::uint32_t offset, std::uint8_t* out, std::uint32_t n) override
    {
        if (n > 0)
            std::memcpy(out, data_ + offset, n);
        return true;
    }

private:
    const std::uint8_t* data_;
};

} // namespace quendrel
