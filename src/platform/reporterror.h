#pragma once

#include <QString>

#include <stdexcept>

namespace nor {

/// A report that cannot be loaded, prepared or written. The message is the
/// text the user sees ("Rapor dosyası okunamadı: …").
class ReportError : public std::runtime_error {
public:
    enum class Kind {
        FileMissing,  ///< the layout file is not there
        FileLocked,   ///< it is there but cannot be opened for reading
        NotALayout,   ///< the file is not one of our layouts
        Expression,   ///< a field expression does not parse or names nothing
        Output        ///< an export or print target cannot be written
    };

    ReportError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
    {}

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

}  // namespace nor
