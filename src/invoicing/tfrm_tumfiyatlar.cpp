/*
 * Builds a read-only dialog of one stock card's prices and fills it from the database. The
 * constructor creates each box through one helper that files it in m_boxes under its column name,
 * and FormShow later walks that hash, so a box needs no filling code of its own. The caller sets
 * stokkodu before the dialog is first shown, because the first show event triggers the read.
 */
#include "tfrm_tumfiyatlar.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "invoicelineprices.h"
#include "messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::invoicing {

const QString Tfrm_tumfiyatlar::kPriceFormat = QStringLiteral("#,##0.#####");

namespace {

// Column names are plain ASCII and double as the keys of m_boxes; captions hold Turkish letters
// and are decoded as UTF-8.
struct Box {
    const char* column;
    const char* caption;
};

// The constructor pairs this table with kSales by index, one pair to a grid row, and bounds its
// loop by this table's length. Shortening kSales alone would make the loop read past its end.
const Box kPurchase[] = {{"ALISFIYATI1", "Aliş Fiyati 1"}, {"ALISFIYATI2", "Aliş Fiyati 2"},
                         {"ALISFIYATI3", "Aliş Fiyati 3"}, {"ALISFIYATI4", "Aliş Fiyati 4"},
                         {"ALISFIYATI5", "Aliş Fiyati 5"}, {"ORTALISTUTARI", "Ort. Aliş Fiyatı"}};
const Box kSales[] = {{"SATISFIYATI1", "Satiş Fiyati 1"}, {"SATISFIYATI2", "Satiş Fiyati 2"},
                      {"SATISFIYATI3", "Satiş Fiyati 3"}, {"SATISFIYATI4", "Satiş Fiyati 4"},
                      {"SATISFIYATI5", "Satiş Fiyati 5"}, {"ORTSATISTUTARI", "Ort. Satiş Fiyatı"}};

}  // namespace

Tfrm_tumfiyatlar::Tfrm_tumfiyatlar(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_tumfiyatlar"));
    setWindowTitle(QStringLiteral("Tüm Fiyatlar"));
    auto* grid = new QGridLayout;
    const auto box = [this](const QString& column) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
        // Registering the box here is what lets FormShow fill it and boxText find it.
        m_boxes.insert(column, edit);
        return edit;
    };
    const auto label = [this](const char* caption, const QString& colour) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setStyleSheet(QStringLiteral("color: white; background-color: %1; padding: 2px;").arg(colour));
        return l;
    };
    grid->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 0, 0);
    grid->addWidget(box(QStringLiteral("STOKNO")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Malzeme Adı"), this), 0, 2);
    grid->addWidget(box(QStringLiteral("MALZEMEADI")), 0, 3);
    int row = 1;
    for (size_t i = 0; i < std::size(kPurchase); ++i, ++row) {
        grid->addWidget(label(kPurchase[i].caption, QStringLiteral("#b00020")), row, 0);
        grid->addWidget(box(QString::fromLatin1(kPurchase[i].column)), row, 1);
        grid->addWidget(label(kSales[i].caption, QStringLiteral("#00205b")), row, 2);
        grid->addWidget(box(QString::fromLatin1(kSales[i].column)), row, 3);
    }
    // The loop leaves row at 7, just below the six price pairs in rows 1 to 6.
    grid->addWidget(new QLabel(QStringLiteral("Para Birimi"), this), row, 0);
    grid->addWidget(box(QStringLiteral("PARABIRIMI")), row, 1);

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam);
    buttons->addWidget(iptal);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void Tfrm_tumfiyatlar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads on the first show only: a dialog hidden and shown again keeps its texts until FormShow
    // is called directly.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_tumfiyatlar::FormShow()
{
    // Cleared before the read, so that a database error or a missing card leaves empty boxes and
    // not the previous card's prices.
    for (QLineEdit* e : std::as_const(m_boxes)) e->clear();
    std::optional<stock::RecordValues> card;
    try {
        card = InvoiceLinePrices(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu)
                   .stockCard(stokkodu);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    if (!card) return;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString& column = it.key();
        // These columns are shown as text; the rest are read as numbers, so a new text box must be
        // named here too.
        const bool text = column == QLatin1String("STOKNO") || column == QLatin1String("MALZEMEADI") ||
                          column == QLatin1String("PARABIRIMI");
        // A blank price stays an empty box, which keeps it apart from a stored price of zero.
        it.value()->setText(text                    ? card->text(column)
                            : card->isBlank(column) ? QString()
                                                    : displayformat::formatNumber(card->number(column), kPriceFormat));
    }
}

QString Tfrm_tumfiyatlar::boxText(const QString& column) const
{
    const QLineEdit* e = m_boxes.value(column);
    // A column without a box gives a null pointer from the hash and so an empty string.
    return e ? e->text() : QString();
}

}  // namespace nor::invoicing
