#pragma once

#include <QString>

namespace nor::stock {

/// @brief The two addresses a stock card keeps (`URL1`, `URL2`). A stored
/// address is opened only as a web page: http or https. A file path, a
/// program or any other scheme stored there is never started.
class StockCardLinks {
public:
    [[nodiscard]] static bool mayOpen(const QString& address);
    /// Opens the address in the browser; false (nothing opened) when it may not be opened.
    static bool open(const QString& address);
};

}  // namespace nor::stock
