/*
 * Builds the panel of source, side, measure and filter inputs, turns it into an AnalysisChoice,
 * and shows the figures an AccountAnalyses returns in one grid. Each action makes a fresh
 * AccountAnalyses and passes the resulting statement to show(), which reloads the one Dataset the
 * grid reads from. The two analyses also carry the run number in m_run from call to call; the
 * invoice summary leaves it alone. A DbError ends here: it goes to Messages and the caller gets
 * false.
 */
#include "accountanalysispage.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "transaction.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nor::accounts {

namespace {

// Captions for the twelve value columns, matched by position, so the order must follow
// AccountAnalyses::valueColumns(). They are read with fromUtf8, which keeps the Turkish letters.
const char* const kMonthTitles[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                    "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// Creates the buttons and writes each new pointer through the address given, so the page's members
// are set by this call. Buttons and captions pair by index: `captions` needs at least as many
// entries, and the list may not be empty because the first button is checked as the default.
QGroupBox* radioGroup(QWidget* parent, const QString& title, const QList<QRadioButton**>& buttons,
                      const QStringList& captions)
{
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        *buttons.at(i) = new QRadioButton(captions.at(i), box);
        group->addButton(*buttons.at(i));
        row->addWidget(*buttons.at(i));
    }
    (*buttons.first())->setChecked(true);
    return box;
}

}  // namespace

AccountAnalysisPage::AccountAnalysisPage(shell::Session& session, Messages& messages, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_messages(messages),
      m_rows(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("TabSheet_analiz"));
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(radioGroup(panel, QString(), {&rb_stok, &rb_fatura, &rb_irsaliye, &rb_siparis},
                            {QStringLiteral("Stok"), QStringLiteral("Fatura"), QStringLiteral("İrsaliye"),
                             QStringLiteral("Sipariş")}),
                 0, 0, 1, 2);
    g->addWidget(
        radioGroup(panel, QString(), {&rb_giris, &rb_cikis}, {QStringLiteral("Giriş"), QStringLiteral("Çıkış")}), 0, 2);
    g->addWidget(
        radioGroup(panel, QString(), {&rb_tutar, &rb_miktar}, {QStringLiteral("Tutar"), QStringLiteral("Miktar")}), 0,
        3);
    // A column here is a label and edit pair, so it takes two grid cells: column 1 puts the label
    // in cell 2 and the edit in cell 3.
    const auto edit = [&](const char* name, const QString& caption, int row, int column) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(caption, panel);
        label->setBuddy(e);
        g->addWidget(label, row, column * 2);
        g->addWidget(e, row, column * 2 + 1);
        return e;
    };
    edt_marka = edit("edt_marka", QStringLiteral("Marka"), 1, 0);
    edt_grupkodu = edit("edt_grupkodu", QStringLiteral("Grup Kodu"), 1, 1);
    edt_uretici = edit("edt_uretici", QStringLiteral("Üretici"), 1, 2);
    edt_stokno1 = edit("edt_stokno1", QStringLiteral("Stok Kodu"), 2, 0);
    edt_stokno2 = edit("edt_stokno2", QString(), 2, 1);
    btn_stokkoduara = new QPushButton(QStringLiteral("Stok Kodu Ara"), panel);
    btn_stokkoduara->setObjectName(QStringLiteral("btn_stokkoduara"));
    g->addWidget(btn_stokkoduara, 2, 4);
    BitBtn5 = new QPushButton(QStringLiteral("Analizi Bas"), panel);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn11 = new QPushButton(QStringLiteral("Aylara Göre Fatura Hareket Raporu"), panel);
    BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
    g->addWidget(BitBtn5, 3, 0, 1, 2);
    g->addWidget(BitBtn11, 3, 2, 1, 3);
    outer->addWidget(panel);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid_analiz"));
    grid->setDataset(m_rows.get());
    // A figure other than nought stands out.
    for (const QString& column : AccountAnalyses::valueColumns())
        grid->addColourRule(column, [](const QVariant& value, int) {
            // NULL and 0 keep the default colours; a negative figure is marked like a positive
            // one.
            CellColours c;
            if (!value.isNull() && value.toDouble() != 0) {
                c.background = QColor(255, 0, 0);
                c.foreground = Qt::white;
            }
            return c;
        });
    outer->addWidget(grid, 1);

    connect(btn_stokkoduara, &QPushButton::clicked, this, [this] {
        const std::optional<QString> code = stokkodu_arama ? stokkodu_arama() : std::nullopt;
        if (!code) return;
        // Both ends get the same code, so the range starts as that single item; the user can then
        // widen it by editing either end.
        edt_stokno1->setText(*code);
        edt_stokno2->setText(*code);
    });
}

AccountAnalysisPage::~AccountAnalysisPage()
{
    // The grid is a child widget, deleted by the QWidget destructor after m_rows is already gone,
    // so it has to let go of the dataset first.
    grid->setDataset(nullptr);
}

AnalysisChoice AccountAnalysisPage::choice() const
{
    AnalysisChoice c;
    c.source = rb_fatura->isChecked()     ? AnalysisChoice::Source::Fatura
               : rb_irsaliye->isChecked() ? AnalysisChoice::Source::Irsaliye
               : rb_siparis->isChecked()  ? AnalysisChoice::Source::Siparis
                                          : AnalysisChoice::Source::Stok;
    c.giris = rb_giris->isChecked();
    c.tutar = rb_tutar->isChecked();
    // Trimmed so that a field holding only spaces counts as empty, which is how AnalysisChoice
    // marks an unused filter.
    c.marka = edt_marka->text().trimmed();
    c.grupkodu = edt_grupkodu->text().trimmed();
    c.uretici = edt_uretici->text().trimmed();
    c.stoknoFrom = edt_stokno1->text().trimmed();
    c.stoknoTo = edt_stokno2->text().trimmed();
    return c;
}

// Made anew for each action, so a change of company in the session or of the year takes effect on
// the next run without rebuilding the page.
AccountAnalyses AccountAnalysisPage::analyses()
{
    Database& db = m_session.db;
    return {db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu, year ? year() : QDate::currentDate().year()};
}

bool AccountAnalysisPage::monthly(const QList<AnalysedAccount>& accounts)
{
    try {
        // m_run changes only when the call returns; if it throws, the former number stays and is
        // passed again as the previous run next time.
        m_run = analyses().monthly(accounts, choice(), m_run);
        QStringList titles;
        for (const char* t : kMonthTitles) titles << QString::fromUtf8(t);
        show(AccountAnalyses::rows(m_run), titles);
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
}

bool AccountAnalysisPage::byValue(bool brands, const QList<AnalysedAccount>& accounts)
{
    try {
        QStringList titles;
        m_run = analyses().byValue(brands, accounts, choice(), m_run, &titles);
        show(AccountAnalyses::rows(m_run), titles);
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
}

bool AccountAnalysisPage::invoiceSummary(const columns::ListStatement& list)
{
    try {
        // No titles are needed: the summary has no CALISMA column, so show() leaves its captions
        // and column order alone.
        show(analyses().invoiceSummary(list), {});
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
}

void AccountAnalysisPage::show(const columns::ListStatement& statement, const QStringList& titles)
{
    statement.openIn(*m_rows);
    m_rows->fetchAll();
    // Set only after opening and fetching have succeeded, so on an error shown() still gives the
    // former statement.
    m_shown = statement;
    if (m_rows->hasField(QStringLiteral("CALISMA"))) {
        grid->setColumnVisible(QStringLiteral("KAYITNO"), false);
        grid->setColumnVisible(QStringLiteral("CALISMA"), false);
        grid->setCaption(QStringLiteral("ACIKLAMA1"), QStringLiteral("Açıklama"));
        grid->setCaption(QStringLiteral("ACIKLAMA2"), QStringLiteral("Toplam"));
        const QStringList columns = AccountAnalyses::valueColumns();
        for (qsizetype k = 0; k < columns.size(); ++k) grid->setCaption(columns.at(k), titles.value(k));
        // The title first, the twelve figures, the total last.
        grid->moveColumn(QStringLiteral("ACIKLAMA2"), m_rows->fieldCount() - 1);
    }
}

}  // namespace nor::accounts
