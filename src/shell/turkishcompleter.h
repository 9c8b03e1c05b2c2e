#pragma once

#include <QCompleter>

class QAbstractItemModel;
class QLineEdit;

namespace nor::shell {

/// @brief A completer that matches what a Turkish user types: "i", "ı", "I"
/// and "İ" count as one letter and the other letters in either case alike,
/// so "IST" typed on a keyboard without Turkish letters, "ist" and "İST"
/// all find "İSTANBUL". An inline completion shows the item as the list
/// spells it ("IST" becomes "İSTANBUL", the rest selected), so that what
/// the box keeps is the list's own text.
class TurkishCompleter : public QCompleter {
    Q_OBJECT
public:
    explicit TurkishCompleter(QObject* parent = nullptr);
    TurkishCompleter(const QStringList& items, QObject* parent = nullptr);

    /// The items offered: a column of a model (read through a folding view of it).
    void setItems(QAbstractItemModel* model, int column = 0);
    /// Sets the completer on an edit.
    void attach(QLineEdit* edit);

    /// A text as the completer compares it: lower case by the Turkish rules,
    /// the dotless and the dotted i as one letter.
    [[nodiscard]] static QString folded(QStringView text);

    [[nodiscard]] QStringList splitPath(const QString& path) const override;
    [[nodiscard]] QString pathFromIndex(const QModelIndex& index) const override;

private:
    void showAsListed(QLineEdit* edit, const QString& item);
};

}  // namespace nor::shell
