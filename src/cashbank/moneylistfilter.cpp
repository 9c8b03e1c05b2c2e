/*
 * Lets the user narrow the cash or bank list by criteria and shows the money totals that go with
 * it. The list buttons read the boxes, have a query built through m_lists and open it in the
 * window. The totals are not added up from the displayed rows: refreshTotals() sends its own sum
 * queries, built from the boxes as they stand at that moment, and runs again whenever the window
 * reports changed rows. The boxes are therefore the shared state, and code that changes them must
 * do so before it asks for the totals.
 */
#include "moneylistfilter.h"

#include "cashbankwords.h"
#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "moneywindow.h"
#include "transaction.h"
#include "windowrules.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nor::cashbank {
namespace {

const QString kNoBankFilter = QStringLiteral("Öncelikle Banka Secin");
const QString kNoDateFilter = QStringLiteral("Geçersiz Tarih");
// First entry of the cash sort box, standing for no sort chosen; its text is passed on in the
// filter like any other choice.
const QString kNoSort = QStringLiteral("SIRALAMA SECIN");

// Creates one amount label, starting at zero. Right alignment and a minimum width keep the layout
// steady as amounts change length.
QLabel* figure(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("0,00"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A figure of rows in one or several currencies. With a currency chosen
// its rows' figure; with none, each currency apart with its name, those
// without an amount left out ("1.000,00 TL; 100,37 USD", "0,00 TL").
/// With no currency chosen a figure names its currencies; one that holds
/// nothing is a zero in `emptyIn` (the listed rows' or the bank's currency), TL
/// when that is unknown.
QString money(const CurrencyAmounts& amounts, const QString& chosen, const QString& emptyIn = {})
{
    const QString pattern = QStringLiteral("#,##0.00");
    // With a currency chosen the bare number is returned without a name, since the currency box
    // already tells it; amounts in other currencies are left out.
    if (!chosen.trimmed().isEmpty())
        return displayformat::formatNumber(amounts.of(MoneyColumns::currencyOf(chosen)), pattern);
    CurrencyAmounts shown;
    // Half of the smallest displayed unit is the limit: 0.004 USD would print as "0,00 USD" beside
    // real amounts and is dropped, while -0.01 USD stays because the size is compared without its
    // sign.
    for (const auto& [currency, amount] : amounts.parts())
        if (std::fabs(amount) >= 0.005) shown.add(currency, amount);
    if (shown.parts().isEmpty() && !emptyIn.isEmpty())
        return displayformat::formatNumber(0.0, pattern) + QLatin1Char(' ') + emptyIn;
    return shown.labelled(pattern);
}

/// The one currency the figures hold, else `fallback`.
QString onlyCurrency(const QPair<CurrencyAmounts, CurrencyAmounts>& sums, const QString& fallback)
{
    // Both sides are gathered into one set. 100 USD in and nothing out leaves one entry, so the
    // answer is USD; 100 USD in and 40 EUR out leaves two, so the fallback is returned.
    QSet<QString> seen;
    for (const CurrencyAmounts* side : {&sums.first, &sums.second})
        for (const auto& [currency, amount] : side->parts())
            if (std::fabs(amount) >= 0.005) seen.insert(currency);
    return seen.size() == 1 ? *seen.cbegin() : fallback.trimmed();
}

// In minus out per currency; a difference below half a kuruş is the residue of summing doubles.
CurrencyAmounts balanceOf(const CurrencyAmounts& in, const CurrencyAmounts& out)
{
    // In doubles 0.3 - (0.1 + 0.2) gives about -0.00000000000000006. Without the rounding to zero,
    // showTotals() would take that for a negative balance and colour it red.
    return (in - out).map([](double v) { return std::fabs(v) < 0.005 ? 0.0 : v; });
}

}  // namespace

// `lists` is a function and not a finished object: it is called anew for every query, so each one
// starts from what it returns at that moment.
MoneyListFilter::MoneyListFilter(MoneyWindow& window, MoneyLists::Book book, std::function<MoneyLists()> lists,
                                 QWidget* parent)
    : QWidget(parent), m_window(window), m_book(book), m_lists(std::move(lists))
{
    setObjectName(QStringLiteral("pnl_listele"));
    const bool cash = book == MoneyLists::Book::Cash;
    // Lines of controls: the criteria (the bank's on two lines), then the figures.
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    QList<QHBoxLayout*> line;
    for (int i = 0; i < 3; ++i) {
        line << new QHBoxLayout;
        lines->addLayout(line.last());
    }
    const auto put = [&](QWidget* w, int row = 0) { line[row]->addWidget(w); };
    const auto caption = [this](const QString& text) { return new QLabel(text, this); };

    edt_tarih1 = dateBox("edt_tarih1");
    edt_tarih2 = dateBox("edt_tarih2");
    cmb_parabirimi = new QComboBox(this);
    cmb_parabirimi->setObjectName(QStringLiteral("cmb_listeparabirimi"));
    // The blank first entry means no currency chosen. It stays selected in the bank window, while
    // the cash window starts with TL.
    cmb_parabirimi->addItems(QStringList{QString()} + words::currencies());
    btn_listele = new QPushButton(QStringLiteral("Listele"), this);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    connect(btn_listele, &QPushButton::clicked, this, [this] { listeleClick(); });

    if (cash) {
        cmb_parabirimi->setCurrentText(QStringLiteral("TL"));
        cmb_islemturu = new QComboBox(this);
        cmb_islemturu->setObjectName(QStringLiteral("cmb_listeislemturu"));
        cmb_islemturu->addItems({QString(), words::kGelir, words::kGider});
        cmb_siralama = new QComboBox(this);
        cmb_siralama->setObjectName(QStringLiteral("cmb_siralama"));
        cmb_siralama->addItems(QStringList{kNoSort} + MoneyLists::cashFilterSorts());
        // A box that is not editable selects by text only among its own entries; if
        // cashFilterSorts() did not supply this name, kNoSort would stay selected.
        cmb_siralama->setCurrentText(QStringLiteral("Islemtarihi"));
        // The first date box fills this month on a double-click.
        edt_tarih1->installEventFilter(this);
        edt_tarih1->setToolTip(QStringLiteral("Çift tıklayınca bu ayın ilk ve son günü"));
        put(caption(QStringLiteral("Tarih")));
        put(edt_tarih1);
        put(edt_tarih2);
        put(caption(QStringLiteral("Para Birimi")));
        put(cmb_parabirimi);
        put(caption(QStringLiteral("İşlem Türü")));
        put(cmb_islemturu);
        put(cmb_siralama);
        put(btn_listele);
    } else {
        edt_bankakodu = new QLineEdit(this);
        edt_bankakodu->setObjectName(QStringLiteral("edt_listebankakodu"));
        edt_bankakodu->setReadOnly(true);
        edt_bankaadi = new QLineEdit(this);
        edt_bankaadi->setObjectName(QStringLiteral("edt_listebankaadi"));
        edt_bankaadi->setReadOnly(true);
        edt_vade1 = dateBox("edt_vade1");
        edt_vade2 = dateBox("edt_vade2");
        btn_bankaara = new QPushButton(QStringLiteral("Banka Ara"), this);
        btn_bankaara->setObjectName(QStringLiteral("btn_bankaara"));
        btn_tumu = new QPushButton(QStringLiteral("Tümü"), this);
        btn_tumu->setObjectName(QStringLiteral("btn_tumu"));
        btn_tumu->setEnabled(false);
        connect(btn_bankaara, &QPushButton::clicked, this, [this] { bankaAraClick(); });
        connect(btn_tumu, &QPushButton::clicked, this, [this] { tumuClick(); });
        // textChanged also fires when code sets the text, which is how this read-only box gets its
        // value. "Tümü" is thus enabled as soon as a bank is filled in and disabled again when
        // tumuClick() clears it.
        connect(edt_bankakodu, &QLineEdit::textChanged, this,
                [this](const QString& code) { btn_tumu->setEnabled(!code.trimmed().isEmpty()); });
        // Held as a replaceable function and set for the bank only. bankaAraClick() tests it
        // first, because calling an empty std::function throws.
        pickBank = [this] { return pickBankAccount(m_window.session(), m_window.messages(), &m_window); };
        put(btn_bankaara);
        put(edt_bankakodu);
        put(edt_bankaadi);
        put(cmb_parabirimi);
        put(btn_listele);
        put(btn_tumu);
        put(caption(QStringLiteral("İşlem Tarihi")), 1);
        put(edt_tarih1, 1);
        put(edt_tarih2, 1);
        put(caption(QStringLiteral("Vade Tarihi")), 1);
        put(edt_vade1, 1);
        put(edt_vade2, 1);
    }
    // Index of the line that takes the figures, the one right after the criteria.
    const int figures = cash ? 1 : 2;

    // The figures of the listed rows.
    lbl_toplamgelir = figure(this, "lbl_toplamgelir");
    lbl_toplamgider = figure(this, "lbl_toplamgider");
    lbl_toplambakiye = figure(this, "lbl_toplambakiye");
    put(caption(cash ? QStringLiteral("Toplam Gelir") : QStringLiteral("Toplam Giriş")), figures);
    put(lbl_toplamgelir, figures);
    put(caption(cash ? QStringLiteral("Toplam Gider") : QStringLiteral("Toplam Çıkış")), figures);
    put(lbl_toplamgider, figures);
    put(caption(QStringLiteral("Bakiye")), figures);
    put(lbl_toplambakiye, figures);
    if (cash) {
        lbl_devirgelir = figure(this, "lbl_devirgelir");
        lbl_devirgider = figure(this, "lbl_devirgider");
        lbl_devirbakiye = figure(this, "lbl_devirbakiye");
        put(caption(QStringLiteral("Devir Gelir :")), figures);
        put(lbl_devirgelir, figures);
        put(caption(QStringLiteral("Devir Gider :")), figures);
        put(lbl_devirgider, figures);
        put(caption(QStringLiteral("Devir Bakiye :")), figures);
        put(lbl_devirbakiye, figures);
    }
    for (QHBoxLayout* l : line) l->addStretch(1);
    // The figures follow every save and deletion of the window.
    connect(&m_window, &MoneyWindow::rowsChanged, this, [this] { refreshTotals(); });
}

QLineEdit* MoneyListFilter::dateBox(const char* name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    makeTypedBox(box);
    box->setFixedWidth(92);
    return box;
}

// The event is only observed: the base class returns false, so the double-click still reaches the
// date box and is handled there as usual.
bool MoneyListFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_tarih1 && event->type() == QEvent::MouseButtonDblClick) fillMonth();
    return QWidget::eventFilter(watched, event);
}

void MoneyListFilter::fillMonth()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    edt_tarih1->setText(displayformat::formatDate(first));
    edt_tarih2->setText(displayformat::formatDate(first.addMonths(1).addDays(-1)));
}

// Has three outcomes that callers must keep apart: a valid date, a null QDate for a blank box (no
// limit on that side), and std::nullopt for text that is not a date, after the warning and with
// the focus on the box. Testing the optional therefore catches bad input only, not a blank box.
std::optional<QDate> MoneyListFilter::dateOf(QLineEdit* box)
{
    // A box left as its blank mask ("  .  .    ") is empty.
    QString text = box->text();
    // The stripped copy serves the blank test alone; "01.02.2024" becomes "01022024" there, while
    // the parser below gets the text with its dots.
    text.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (text.isEmpty()) return QDate();
    const shell::DateInput in = shell::DateInput::parse(box->text().trimmed());
    if (in.kind == shell::DateInput::Kind::Date) return in.date;
    m_window.messages().warning(kNoDateFilter + QStringLiteral(" : ") + box->text().trimmed());
    box->setFocus();
    return std::nullopt;
}

// Opens the list for the criteria in the boxes. Both transaction dates are checked before anything
// else, so a bad one leaves the current list and the bank boxes as they were.
bool MoneyListFilter::listeleClick()
{
    const std::optional<QDate> from = dateOf(edt_tarih1);
    if (!from) return false;
    const std::optional<QDate> to = dateOf(edt_tarih2);
    if (!to) return false;
    if (m_book == MoneyLists::Book::Cash) {
        // The values are matched by position, so their order has to follow the fields of
        // CashFilter; swapping two texts would still compile.
        MoneyLists::CashFilter f{*from, *to, cmb_parabirimi->currentText(), cmb_islemturu->currentText(),
                                 cmb_siralama->currentText()};
        m_window.openList(m_lists().cashFilter(f));
        refreshTotals();
        return true;
    }
    QString code = edt_bankakodu->text().trimmed();
    if (code.isEmpty()) {
        // The bank on screen stands for one not searched for yet.
        code = m_window.text(QStringLiteral("BANKAKODU")).trimmed();
        if (code.isEmpty()) {
            m_window.messages().warning(kNoBankFilter);
            return false;
        }
        // The bank taken from the screen is written into the boxes, so that refreshTotals() sums
        // the same bank that is listed and "Tümü" becomes available.
        edt_bankakodu->setText(code);
        edt_bankaadi->setText(m_window.text(QStringLiteral("BANKAADI")).trimmed());
        // A currency the user has already chosen wins over that of the row on screen.
        if (cmb_parabirimi->currentText().trimmed().isEmpty())
            cmb_parabirimi->setCurrentText(m_window.text(QStringLiteral("PARABIRIMI")).trimmed());
    }
    const std::optional<QDate> dueFrom = dateOf(edt_vade1);
    if (!dueFrom) return false;
    const std::optional<QDate> dueTo = dateOf(edt_vade2);
    if (!dueTo) return false;
    const QString currency = cmb_parabirimi->currentText();
    // Transaction dates come before due dates. All four have the same type, so the compiler would
    // not notice a mix-up.
    m_window.openList(m_lists().bankFilter({code, currency, *from, *to, *dueFrom, *dueTo}));
    m_window.dataset().fetchAll();
    refreshTotals();
    return true;
}

// Picks a bank and lists it at once. A cancelled search returns before any box is touched, so the
// earlier filter remains.
bool MoneyListFilter::bankaAraClick()
{
    if (!pickBank) return false;
    const std::optional<MoneyCardPick> bank = pickBank();
    if (!bank) return false;
    edt_bankakodu->setText(bank->code);
    cmb_parabirimi->setCurrentText(bank->currency);
    edt_bankaadi->setText(bank->name);
    // Without this test listeleClick() would fall back on the bank on screen and list a bank the
    // user did not pick.
    if (bank->code.trimmed().isEmpty()) return false;
    return listeleClick();
}

bool MoneyListFilter::tumuClick()
{
    // Returns to the unfiltered list, but only from a bank filter; with no bank in the box there
    // is nothing to undo.
    if (!edt_bankakodu || edt_bankakodu->text().trimmed().isEmpty()) return false;
    m_window.openList(m_lists().allRows());
    Dataset& rows = m_window.dataset();
    // All rows are fetched before counting, so that rowCount() - 1 is the last row of the whole
    // list. An empty list has no row to go to and is left alone.
    rows.fetchAll();
    if (rows.rowCount() > 0) rows.setCurrentRow(rows.rowCount() - 1);
    edt_bankakodu->clear();
    edt_bankaadi->clear();
    cmb_parabirimi->setCurrentIndex(0);
    // With the filter emptied the figures are those of the bank now on screen,
    // not of the bank the list was filtered by.
    refreshTotals();
    return true;
}

// Reads the boxes and queries the sums afresh. On a database error the message is shown and labels
// not yet rewritten keep their earlier figures; in the cash window the list totals may then be new
// while the "Devir" ones are old.
void MoneyListFilter::refreshTotals()
{
    Database& db = m_window.session().db;
    Transaction& tr = db.defaultTransaction();
    // The figures follow the list's own filter; a box that holds no date counts as blank here.
    const auto quietDate = [](QLineEdit* box) {
        // Unlike dateOf(), this gives no warning and moves no focus, because the totals are also
        // refreshed after a save or deletion, when the user may not be using the filter at all.
        const shell::DateInput in = shell::DateInput::parse(box->text().trimmed());
        return in.kind == shell::DateInput::Kind::Date ? in.date : QDate();
    };
    const QDate from = quietDate(edt_tarih1);
    const QDate to = quietDate(edt_tarih2);
    const QString currency = cmb_parabirimi->currentText();
    try {
        if (m_book == MoneyLists::Book::Bank) {
            // The figures of the bank listed, else of the bank on screen in its row's currency.
            QString code = edt_bankakodu->text().trimmed();
            // Two currencies are kept: `currency` is the user's choice and `bankCurrency` the one
            // to query by. With both bank and currency boxes blank and a USD row on screen, the
            // query uses USD, but showTotals() gets an empty choice, so the figures read "1.000,00
            // USD" and not a bare "1.000,00".
            QString bankCurrency = currency;
            if (code.isEmpty()) {
                code = m_window.text(QStringLiteral("BANKAKODU")).trimmed();
                if (bankCurrency.trimmed().isEmpty())
                    bankCurrency = m_window.text(QStringLiteral("PARABIRIMI")).trimmed();
            }
            // With no bank in the box or on screen there is nothing to sum; the labels keep what
            // they show.
            if (code.isEmpty()) return;
            // A bank's rows are of its one currency; with none chosen in the box the figures name it.
            showTotals(MoneyLists::sums(db, tr,
                                        m_lists().bankFilterSums({code, bankCurrency, from, to, quietDate(edt_vade1),
                                                                  quietDate(edt_vade2)})),
                       currency.trimmed().isEmpty() ? QString() : bankCurrency, bankCurrency);
            return;
        }
        showTotals(MoneyLists::sums(db, tr,
                                    m_lists().cashFilterSums({from, to, currency, cmb_islemturu->currentText(),
                                                              cmb_siralama->currentText()})),
                   currency);
        // Only dates and currency are passed on, not the transaction type, so choosing Gelir or
        // Gider makes no difference to the "Devir" figures.
        const MoneyTotals before =
            MoneyBalances(db, tr, m_window.context()).carriedForward(CashPeriod{from, to, currency});
        lbl_devirgelir->setText(money(before.inByCurrency, currency));
        lbl_devirgider->setText(money(before.outByCurrency, currency));
        lbl_devirbakiye->setText(money(balanceOf(before.inByCurrency, before.outByCurrency), currency));
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
    }
}

void MoneyListFilter::showTotals(const QPair<CurrencyAmounts, CurrencyAmounts>& sums, const QString& currency,
                                 const QString& rowsCurrency)
{
    // A side without rows is a zero in the currency of the other side's rows:
    // a USD bank with money in and none out shows "0,00 USD" out, not "0,00 TL".
    const QString emptyIn = onlyCurrency(sums, rowsCurrency);
    lbl_toplamgelir->setText(money(sums.first, currency, emptyIn));
    lbl_toplamgider->setText(money(sums.second, currency, emptyIn));
    // The balance is taken per currency and never across them. With 100 USD in and 100 USD out
    // nothing is left to name, and emptyIn makes the label "0,00 USD".
    const CurrencyAmounts balance = balanceOf(sums.first, sums.second);
    lbl_toplambakiye->setText(money(balance, currency, emptyIn));
    // A balance below zero (in any currency) shows in red.
    const auto& parts = balance.parts();
    // One negative currency is enough: 100 USD in and 40 EUR out gives +100 USD and -40 EUR, and
    // the whole label turns red.
    const bool below = std::any_of(parts.cbegin(), parts.cend(), [](const auto& p) { return p.second < 0.0; });
    QPalette palette = lbl_toplambakiye->palette();
    // Black is set explicitly because the label keeps its palette between calls; otherwise a
    // balance that recovers would stay red.
    palette.setColor(QPalette::WindowText, below ? QColor(Qt::red) : QColor(Qt::black));
    lbl_toplambakiye->setPalette(palette);
}

}  // namespace nor::cashbank
