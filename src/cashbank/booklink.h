#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

/// @brief What the money books' writers share: the link of a document's
/// rows and the refusal of rows that may not be written.
namespace nor::cashbank {

/// The link of a document's rows in a money book: every row the document
/// wrote carries its company (`SIRKETKODU`), its kind code (`EVRAKTURU` in
/// the cash book, `EVRAKCINSI` in the bank book) and its key (`EVRAKKAYITNO`).
struct BookLink {
    QString company;
    QString kind;
    std::optional<qint64> key;  ///< none: a row no document owns
};

/// Rows refused before anything was written: every problem at once, in the order of the rows.
class BookPostingError : public std::runtime_error {
public:
    explicit BookPostingError(const QStringList& problems)
        : std::runtime_error(problems.join(QLatin1Char('\n')).toStdString()), m_problems(problems)
    {}

    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    [[nodiscard]] QString message() const { return m_problems.join(QLatin1Char('\n')); }

private:
    QStringList m_problems;
};

}  // namespace nor::cashbank
