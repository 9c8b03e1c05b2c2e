/*
 * Stores rows back to back in large chunks and remembers where each one starts. Emptied stores
 * hand their standard chunks to a process-wide pool guarded by a mutex, from which other stores
 * take them before asking malloc. Rows too long for a chunk bypass the pool in both directions.
 */
#include "rowstore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace nor {
namespace {

// Free chunks of the standard size, most recently freed first (its pages
// are the likeliest to be resident still).
struct Pool {
    std::mutex lock;
    std::vector<char*> chunks;
    size_t limit = 64u << 20;
};

Pool& pool()
{
    static Pool* p = new Pool;  // never destroyed: stores may outlive static destruction order
    return *p;
}

char* takeChunk(size_t bytes)
{
    if (bytes == RowStore::kChunkBytes) {
        Pool& p = pool();
        const std::lock_guard<std::mutex> guard(p.lock);
        if (!p.chunks.empty()) {
            char* c = p.chunks.back();
            p.chunks.pop_back();
            return c;
        }
    }
    char* c = static_cast<char*>(std::malloc(bytes));
    if (!c) throw std::bad_alloc();
    return c;
}

void giveChunk(char* chunk, size_t bytes)
{
    if (bytes == RowStore::kChunkBytes) {
        Pool& p = pool();
        const std::lock_guard<std::mutex> guard(p.lock);
        // The 1 stands for the chunk being returned: at the default limit 256 chunks are kept and
        // the next is freed.
        if ((p.chunks.size() + 1) * RowStore::kChunkBytes <= p.limit) {
            p.chunks.push_back(chunk);
            return;
        }
    }
    std::free(chunk);
}

}  // namespace

RowStore::~RowStore()
{
    clear();
}

void RowStore::clear()
{
    // Pointers handed out by append or row are dead after this.
    for (char* c : m_chunks) giveChunk(c, kChunkBytes);
    for (char* b : m_large) std::free(b);
    m_chunks.clear();
    m_large.clear();
    m_rows.clear();
    // Counts as full, since no chunk is left to write into.
    m_used = kChunkBytes;
}

char* RowStore::append(size_t bytes)
{
    // Rows start at 8-byte boundaries, as the client library lays them out.
    const size_t aligned = (bytes + 7) & ~size_t(7);
    char* at = nullptr;
    // A 13-byte row takes 16 bytes. A block of its own leaves m_used alone, so the current chunk
    // goes on filling afterwards.
    if (aligned > kChunkBytes) {
        at = takeChunk(aligned);
        m_large.push_back(at);
    } else {
        // A row never straddles two chunks; the unused tail of the old one is given up.
        if (m_used + aligned > kChunkBytes) {
            m_chunks.push_back(takeChunk(kChunkBytes));
            m_used = 0;
        }
        at = m_chunks.back() + m_used;
        m_used += aligned;
    }
    m_rows.push_back(at);
    return at;
}

size_t RowStore::poolLimit()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> guard(p.lock);
    return p.limit;
}

void RowStore::setPoolLimit(size_t bytes)
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> guard(p.lock);
    p.limit = bytes;
    // A lowered limit takes effect at once, and 0 keeps no chunks at all.
    while (p.chunks.size() * kChunkBytes > p.limit) {
        std::free(p.chunks.back());
        p.chunks.pop_back();
    }
}

size_t RowStore::pooledBytes()
{
    Pool& p = pool();
    const std::lock_guard<std::mutex> guard(p.lock);
    return p.chunks.size() * kChunkBytes;
}

}  // namespace nor
