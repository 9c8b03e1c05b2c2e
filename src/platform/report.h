#pragma once

#include "moneycolumns.h"
#include "reportlayout.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace nor {

class Dataset;
class ReportDataSource;
class ReportDocument;

/// @brief A window's report: a layout loaded from its file, the rows bound
/// to it by alias, values and object texts set from code, and a title.
/// prepare() lays it out over the rows as they are at that moment.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    /// Loads a layout file (a bare name is looked up in the current folder).
    /// Throws ReportError; the report then keeps the layout it had.
    void load(const QString& path);
    /// Takes a layout built in code or by the designer.
    void setLayout(ReportLayout layout);
    /// Writes the layout to a file and remembers the name.
    void save(const QString& path);
    /// Empties the layout (an empty report prints one blank page).
    void clear();
    [[nodiscard]] const ReportLayout& layout() const { return m_layout; }
    [[nodiscard]] QString fileName() const { return m_layout.fileName; }

    /// The caption of the preview and the title of exported files; the layout's own title when empty.
    void setTitle(const QString& title) { m_title = title; }
    [[nodiscard]] QString title() const;

    /// Binds rows to the alias bands and expressions name ("carihareket").
    void setDataset(const QString& alias, Dataset& dataset);
    /// Binds rows of another kind; the report does not own them.
    void setDataSource(const QString& alias, ReportDataSource& source);
    void clearData();
    /// How the rows of `alias` add up (MoneyColumns): every sum, average,
    /// lowest and highest over them leaves cancelled documents out, and one
    /// over an amount column is taken per currency, printed a line each.
    void setMoneyColumns(const QString& alias, const MoneyColumns& money);

    /// A value expressions read by name.
    void setVariable(const QString& name, const QVariant& value);
    /// Sets the text of the named object; a name the layout does not have is
    /// skipped without a word. Returns whether the layout has it.
    bool setObjectText(const QString& name, const QString& text);
    /// The print date and time DATE and TIME print (now when not set).
    void setPrintTime(const QDateTime& when) { m_printTime = when; }

    /// Lays the report out over its rows; pages are produced on demand.
    /// Throws ReportError when an expression is malformed or names an unknown field.
    [[nodiscard]] std::shared_ptr<ReportDocument> prepare() const;

private:
    struct Binding {
        QString alias;
        ReportDataSource* source;
        std::shared_ptr<ReportDataSource> owned;
    };

    ReportLayout m_layout;
    QString m_title;
    std::vector<Binding> m_bindings;
    QHash<QString, MoneyColumns> m_money;  // by alias in capitals
    QVariantHash m_variables;
    QHash<QString, QString> m_texts;
    QDateTime m_printTime;
};

}  // namespace nor
