#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace nor {

/// A Paradox table that cannot be opened or read; the message says which file and why.
class ParadoxError : public std::runtime_error {
public:
    explicit ParadoxError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// @brief A local Paradox table (a ".DB" file) read whole through pxlib.
///
/// The file is opened for reading only and closed before read() returns:
/// nothing is ever written back, and the program holds no lock on it.
/// Values come as the table types them: texts as QString (decoded from the
/// table's code page), dates as QDate, timestamps as QDateTime, whole
/// numbers as qint64, numbers and currency as double, logicals as bool,
/// binary fields as QByteArray; an empty field is a null QVariant.
class ParadoxTable {
public:
    struct Field {
        QString name;
        int type = 0;  ///< pxlib's field type (pxfAlpha, pxfDate, …)
        int length = 0;
    };

    /// Reads every row of the table; throws ParadoxError when the file is
    /// missing or not a Paradox table.
    [[nodiscard]] static ParadoxTable read(const QString& path);

    [[nodiscard]] const QList<Field>& fields() const { return m_fields; }
    /// The column of a field, its name compared without regard to case; -1 when there is none.
    [[nodiscard]] int fieldIndex(const QString& name) const;
    [[nodiscard]] const QList<QVariantList>& rows() const { return m_rows; }

private:
    QList<Field> m_fields;
    QList<QVariantList> m_rows;
};

}  // namespace nor
