#pragma once

// Internal to platform/db: the rows of a cursor fetched ahead of their reading.

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

// Rows of one cursor fetched in one engine call and read one by one afterwards. A call handed
// to the connection's thread costs a round trip between two threads, more than a row the engine
// already holds: rows handed over one at a time cost a run a good part of its CPU. A batch is
// bounded in rows, in bytes and in time, so that the rows it holds are written within a few
// milliseconds and a batch that meets a slow engine still hands over what it has.
// A fetch that fails keeps its error until the rows before it, if any, have been read: the rows
// before it reach the reader as they did one at a time, and the error comes from take().
class RowBatch
{
public:
    // Fetches one batch of rows of rowLength bytes each, at most mostRows of them (at least
    // one), through fetch, which fills the buffer given and says whether a row came. Made
    // whole inside one engine call: it touches nothing but the batch and the cursor.
    void fill(std::size_t rowLength, int mostRows,
              const std::function<bool(unsigned char *)> &fetch);

    // Copies the next row fetched into row; false when the batch holds no more. The error of
    // a failed fetch is thrown here once the rows before it have been read.
    bool take(std::vector<unsigned char> &row);

    // Whether the next row must be fetched: the batch is read and the cursor neither ended nor
    // failed.
    bool needsFetch() const;

    // Forgets the rows, the end and the error (the cursor closed).
    void clear();

    // The rows a batch of rows of that length holds at most.
    static int mostRowsOf(std::size_t rowLength);

private:
    std::vector<unsigned char> m_rows;
    std::size_t m_rowLength = 0;
    int m_count = 0;
    int m_next = 0;
    bool m_ended = false;
    std::exception_ptr m_error;
};
