#include "platform/db/RowBatch.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// A batch's bounds: the rows written from one batch take a few milliseconds of the window's
// thread, its buffer stays small whatever the row's width, and the engine's time for one batch
// stays short of a repaint's tenth of a second.
constexpr int batchRows = 256;
constexpr std::size_t batchBytes = 1024 * 1024;
constexpr auto batchTime = std::chrono::milliseconds(20);

} // namespace

int RowBatch::mostRowsOf(std::size_t rowLength)
{
    const std::size_t byBytes = batchBytes / std::max<std::size_t>(rowLength, 1);
    return int(std::clamp<std::size_t>(byBytes, 1, batchRows));
}

void RowBatch::fill(std::size_t rowLength, int mostRows,
                    const std::function<bool(unsigned char *)> &fetch)
{
    clear();
    m_rowLength = rowLength;
    const int rows = std::clamp(mostRows, 1, mostRowsOf(rowLength));
    m_rows.resize(rowLength * std::size_t(rows));
    const auto until = std::chrono::steady_clock::now() + batchTime;
    try {
        while (m_count < rows) {
            if (!fetch(m_rows.data() + rowLength * std::size_t(m_count))) {
                m_ended = true;
                return;
            }
            ++m_count;
            if (std::chrono::steady_clock::now() >= until)
                return;
        }
    } catch (...) {
        // Kept, never thrown on, even when no row came before it: thrown on out of the
        // connection's thread's call, the error of a fetch that "Cancelar" ended aborted the
        // optimised program inside the exception unwinder.
        m_error = std::current_exception();
    }
}

bool RowBatch::take(std::vector<unsigned char> &row)
{
    if (m_next < m_count) {
        std::memcpy(row.data(), m_rows.data() + m_rowLength * std::size_t(m_next), m_rowLength);
        ++m_next;
        return true;
    }
    if (m_error) {
        const std::exception_ptr error = m_error;
        clear();
        std::rethrow_exception(error);
    }
    return false;
}

bool RowBatch::needsFetch() const
{
    return m_next >= m_count && !m_ended && !m_error;
}

void RowBatch::clear()
{
    m_count = 0;
    m_next = 0;
    m_ended = false;
    m_error = nullptr;
}
