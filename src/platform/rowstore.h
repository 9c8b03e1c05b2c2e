#pragma once

#include <cstddef>
#include <vector>

namespace nor {

/// @brief The rows a dataset fetched, each kept as the bytes its query
/// packed it into, in fixed chunks.
///
/// A chunk never moves once it holds rows, so growing the store copies
/// nothing that was fetched before (a single growing buffer copies all of
/// it at every doubling and touches twice the memory). Chunks a store lets
/// go of are kept in a pool shared by every store of the process, up to
/// `poolLimit()` bytes: a list opened again writes into memory the system
/// has already handed out instead of into fresh pages each time.
class RowStore {
public:
    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    /// Gives the store's chunks back to the pool and empties it.
    void clear();

    /// Room for one more row of `bytes`; the row's slot is size() − 1 after the call.
    [[nodiscard]] char* append(size_t bytes);
    [[nodiscard]] const char* row(int slot) const { return m_rows[static_cast<size_t>(slot)]; }
    [[nodiscard]] int size() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] int chunkCount() const { return static_cast<int>(m_chunks.size()); }

    /// Bytes of a chunk; a row longer than that gets a block of its own.
    static constexpr size_t kChunkBytes = 256 * 1024;
    /// How many bytes of free chunks the process keeps for reuse (default 64 MiB).
    [[nodiscard]] static size_t poolLimit();
    static void setPoolLimit(size_t bytes);
    /// Bytes waiting in the pool now.
    [[nodiscard]] static size_t pooledBytes();

private:
    std::vector<char*> m_chunks;  // standard chunks, the last one being filled
    std::vector<char*> m_large;   // blocks of rows longer than a chunk
    std::vector<const char*> m_rows;
    size_t m_used = kChunkBytes;  // bytes used of the last chunk
};

}  // namespace nor
