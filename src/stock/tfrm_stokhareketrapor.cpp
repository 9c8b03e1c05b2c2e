/*
 * Adds to the general report window what stock movements need: two rows of totals, extra prints,
 * summaries, analyses, search buttons and ledger checks. After a listing, afterListing() fills the
 * carry-over row and then the totals row from the rules object. The prints differ in how fresh
 * their data is: printListed() takes the dataset as it stands, the balance print relists when the
 * criteria have changed, and the fixed form and the summaries call listOnly() first. Summaries
 * open in a dataset of their own, so they leave the movement list intact and can be exported
 * afterwards.
 */
#include "tfrm_stokhareketrapor.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "layoutprint.h"
#include "messages.h"
#include "report.h"
#include "stockconsistency.h"
#include "tfrm_stokadi_arama.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <tuple>

namespace nor::stock {

namespace {

// Each caption is the label, the key in the totals hash and a position: afterListing() supplies
// its nine values in exactly this order. A change here must be made there as well, and in the
// places that look a box up by its caption.
const QStringList kTotals = {QStringLiteral("Toplam Giriş Tutar"),    QStringLiteral("Toplam Giriş Miktar"),
                             QStringLiteral("Toplam Giriş 2.Miktar"), QStringLiteral("Toplam Çıkış Tutar"),
                             QStringLiteral("Toplam Çıkış Miktar"),   QStringLiteral("Toplam Çıkış 2.Miktar"),
                             QStringLiteral("Fark Tutarı"),           QStringLiteral("Fark Miktarı"),
                             QStringLiteral("Fark Miktarı 2")};

// The carry-over row sits under these boxes of the totals row.
const QStringList kCarryOver = {QStringLiteral("Toplam Giriş Tutar"), QStringLiteral("Toplam Giriş Miktar"),
                                QStringLiteral("Toplam Çıkış Tutar"), QStringLiteral("Toplam Çıkış Miktar"),
                                QStringLiteral("Fark Tutarı"),        QStringLiteral("Fark Miktarı")};

// A TL amount box names the foreign rows it leaves out for want of a rate.
void nameLeftOut(const QHash<QString, QLineEdit*>& boxes, const CurrencyAmounts& in, const CurrencyAmounts& out)
{
    // The difference box gets incoming minus outgoing, so its note describes the net foreign
    // amounts and not both sides.
    const QList<std::pair<QString, CurrencyAmounts>> left = {{QStringLiteral("Toplam Giriş Tutar"), in},
                                                             {QStringLiteral("Toplam Çıkış Tutar"), out},
                                                             {QStringLiteral("Fark Tutarı"), in - out}};
    for (const auto& [caption, amounts] : left) {
        QLineEdit* box = boxes.value(caption);
        // A caption without a box is skipped, and so is a box with nothing left out, which keeps
        // its plain number.
        if (!box || amounts.isEmpty()) continue;
        // Appends to the text already in the box, so the figure must be set first. A second call
        // without a fresh setText() would add the note twice.
        box->setText(box->text() + QStringLiteral("; ") + TlFigure::noRateNote(amounts));
        // setText() leaves the cursor at the end, which would scroll a long text to its note;
        // position 0 keeps the amount in view.
        box->setCursorPosition(0);
    }
}

QString totalText(double value)
{
    // Only an exact zero becomes a plain 0. A remainder of floating-point arithmetic, such as 0.1
    // + 0.2 - 0.3, is not equal to zero and goes through the pattern.
    return value == 0.0 ? QStringLiteral("0") : displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

QLineEdit* totalBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

// The StockMovementReports object is handed over to the base class, which owns it from then on.
// The movement list and m_summary are separate datasets on the same default transaction.
Tfrm_stokhareketrapor::Tfrm_stokhareketrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(
          session, messages,
          std::make_unique<StockMovementReports>(session.db, session.db.defaultTransaction(), session.ctx), parent),
      m_summary(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    auto* row = new QGridLayout;
    for (int i = 0; i < kTotals.size(); ++i) {
        QLineEdit* box = totalBox(this);
        // Disables the three second-quantity boxes, whose captions are the ones containing a 2.
        // They are still filled after a listing. Any new caption with a 2 in it would be disabled
        // too.
        box->setEnabled(!kTotals.at(i).contains(QLatin1String("2")));
        row->addWidget(new QLabel(kTotals.at(i), this), 0, i);
        row->addWidget(box, 1, i);
        totals.insert(kTotals.at(i), box);
        // The carried box goes into the same column as its total, one row lower. Six of the nine
        // columns get one; the second quantities have no carry-over.
        if (kCarryOver.contains(kTotals.at(i))) {
            QLineEdit* carried = totalBox(this);
            carried->setToolTip(StockMovementReports::kCarryOverTick);
            row->addWidget(carried, 2, i);
            carryOverBoxes.insert(kTotals.at(i), carried);
        }
    }
    body()->addLayout(row);

    // The movement prints before the frame's group report.
    QAction* group = mnu_yazdir->actions().value(0);
    const QList<QAction*> prints = {
        addCommand(mnu_yazdir, QStringLiteral("Stok Hareket Raporu 1"),
                   [this] { printListed(QStringLiteral("stokhareket1.frf")); }),
        addCommand(mnu_yazdir, QStringLiteral("Stok Hareket Raporu 2"),
                   [this] { printListed(QStringLiteral("stokhareket2.frf")); }),
        addCommand(mnu_yazdir, QStringLiteral("Bakiyeli Stok Raporu"), [this] { BakiyeliStokRaporu1Click(); }),
        addCommand(mnu_yazdir, QStringLiteral("Bakiyeli Stok Hareket Raporu (Sabıt Dizayn)"),
                   [this] { SabitDizayn1Click(); })};
    // addCommand() has already put the new actions in the menu. Qt's insertAction() moves an
    // action that is already there, so each one lands directly before the group report and their
    // order is kept. With an empty menu group is null and they stay where they were added.
    if (group)
        for (QAction* a : prints) mnu_yazdir->insertAction(group, a);
    QMenu* ozel = menuBar->addMenu(QStringLiteral("Özel Raporlar"));
    for (const auto& [caption, column] : StockMovementReports::summaryColumns()) {
        // The lambda runs long after the loop, so it needs its own copy of the column. A
        // structured binding also cannot be captured directly before C++20.
        const QString c = column;
        addCommand(ozel, caption, [this, c] { ozelRapor(c); });
    }
    addCommand(ozel, QStringLiteral("Stok Kodu ve Adına Göre Grup Rapor"),
               [this] { StokKoduVeAdinaGoreGrupRapor1Click(); });
    addCommand(ozel, QStringLiteral("Özel Raporu Excele Aktar"), [this] { OzelRaporuExceleAktar1Click(); });
    tabs->setTabText(0, QStringLiteral("Stok Hareket Raporu"));
    // The pages receive a callback instead of values, so they see the criteria as they are when it
    // is called and not as they were at construction.
    m_analyses = new StockMovementAnalysisPages(
        session, messages, rules(), [this] { return criteriaValues(); }, tabs);
    QMenu* analyses = menuBar->addMenu(QStringLiteral("Analizler"));
    addCommand(analyses, QStringLiteral("Müşteri-Marka-Miktar Analizi"),
               [this] { m_analyses->MusteriMarkaMiktarAnalizi1Click(); });
    addCommand(analyses, QStringLiteral("Müşteri-Marka-Tutar Analizi"),
               [this] { m_analyses->MusteriMarkaTutarAnalizi1Click(); });
    addCommand(analyses, QStringLiteral("Marka-Miktar Analizi"), [this] { m_analyses->MarkaMiktarAnalizi1Click(); });
    addCommand(analyses, QStringLiteral("Marka-Tutar  Analizi"), [this] { m_analyses->MarkaTutarAnalizi1Click(); });
    addCommand(analyses, QStringLiteral("Excele Aktar"), [this] { AnalizExceleAktar1Click(); });
    // Forwards to this window's own pickAccount at the time of the call, so that hook can be set
    // after construction. Until then the result is an empty card.
    m_analyses->pickAccount = [this] { return pickAccount ? pickAccount() : PickedCard(); };
    const QList<std::tuple<const char*, const char*, const char*>> pickers = {
        {"edt_carikod2", "BitBtn1", "Carı Kod Arama"},
        {"edt_cariunvan", "BitBtn2", "Carı Ünvan Arama"},
        {"edt_stokno2", "btn_stokkodu1ara", "Stok kodu Arama"},
        {"edt_stokno2", "btn_stokkodu2ara", "Stok kodu Arama"},
        {"edt_malzemeadi", "btn_stokadiara", "Stok Adı Arama"}};
    // The position in the table, counted from 1, is the number pickerClick() switches on. The
    // third row, btn_stokkodu1ara, becomes button 3, so reordering the table would send picks to
    // the wrong boxes. Two buttons sit at edt_stokno2 because one fills both ends of the code
    // range and the other only the upper end.
    for (int i = 0; i < pickers.size(); ++i) {
        const auto& [field, name, hint] = pickers.at(i);
        addPickerButton(QString::fromLatin1(field), QString::fromLatin1(name), QString::fromUtf8(hint),
                        [this, i] { pickerClick(i + 1); });
    }
    QMenu* other = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(other, QStringLiteral("Stok Hareketlerini Kontrol Et"), [this] { StokHareketleriniKontrolEt1Click(); });
    addCommand(other, QStringLiteral("Boş Tutarları 0 Yap"), [this] { BosTutarlari0Yap1Click(); });
}

Tfrm_stokhareketrapor::~Tfrm_stokhareketrapor() = default;

void Tfrm_stokhareketrapor::setPlaceLists(const QStringList& provinces, const QStringList& districts)
{
    for (const auto& [name, items] :
         {std::pair{QStringLiteral("edt_ili"), provinces}, std::pair{QStringLiteral("edt_ilce"), districts}}) {
        QComboBox* box = combos.value(name);
        if (!box) continue;
        // Clearing and refilling would lose what the user typed, so the text is saved here and put
        // back at the end, even if the new list does not contain it.
        const QString shown = box->currentText();
        box->clear();
        box->addItem(QString());
        for (const QString& item : items)
            if (!item.isEmpty()) box->addItem(item);
        // Adding to an empty combo box selects its first entry. The selection is removed before
        // the text is restored, because changing the index also rewrites the edit text.
        box->setCurrentIndex(-1);
        box->setEditText(shown);
    }
}

// Buttons 1 and 2 pick an account, the others a stock card. Without a pickAccount hook an account
// button does nothing and returns false, whereas a stock button without pickStock opens the search
// window itself. In the card, first is the code and second the name.
bool Tfrm_stokhareketrapor::pickerClick(int button)
{
    const bool account = button <= 2;
    PickedCard card;
    if (account) {
        if (pickAccount) card = pickAccount();
    } else if (pickStock) {
        card = pickStock();
    } else {
        Tfrm_stokadi_arama picker(m_session, m_messages, this);
        if (picker.pick())
            card = std::pair{picker.t_stok().asString(QStringLiteral("STOKNO")),
                             picker.t_stok().asString(QStringLiteral("MALZEMEADI"))};
    }
    if (!card) return false;
    // Buttons 1 and 3 set both ends of a range to one code, and button 4 then moves only the upper
    // end. Picking 100 with button 3 gives 100 to 100; picking 150 with button 4 makes it 100 to
    // 150.
    switch (button) {
        case 1:
            setCriterionText(QStringLiteral("edt_carikod1"), card->first);
            setCriterionText(QStringLiteral("edt_carikod2"), card->first);
            break;
        case 2:
            setCriterionText(QStringLiteral("edt_cariunvan"), card->second);
            break;
        case 3:
            setCriterionText(QStringLiteral("edt_stokno1"), card->first);
            setCriterionText(QStringLiteral("edt_stokno2"), card->first);
            break;
        case 4:
            setCriterionText(QStringLiteral("edt_stokno2"), card->first);
            break;
        default:
            setCriterionText(QStringLiteral("edt_malzemeadi"), card->second);
            break;
    }
    return true;
}

void Tfrm_stokhareketrapor::afterListing()
{
    // The carry-over row shows the listing's own carry-over, or nothing.
    const bool carried = criteriaValues().ticked(QStringLiteral("chk_devir"));
    const MovementCarryOver& c = rules().carryOver();
    // Follows the order of kCarryOver, since the loop below pairs text and box by index.
    const QList<QString> carriedTexts = {c.text(c.girisTutar),
                                         c.text(c.girisMiktar),
                                         c.text(c.cikisTutar),
                                         c.text(c.cikisMiktar),
                                         c.differenceText(c.tutarFarki()),
                                         c.differenceText(c.miktarFarki())};
    // The boxes are used without a null check. The constructor creates them only for captions that
    // are also in kTotals, so kCarryOver must remain a subset of it.
    for (int i = 0; i < kCarryOver.size(); ++i)
        carryOverBoxes.value(kCarryOver.at(i))->setText(carried ? carriedTexts.at(i) : QString());
    if (carried) nameLeftOut(carryOverBoxes, c.girisWithoutRate, c.cikisWithoutRate);
    if (listDataset().isEmpty()) return;  // an empty list keeps the totals shown
    guarded([this] {
        const MovementReportTotals t = rules().movementTotals();
        // Same order as kTotals. The last three are differences of the figures above: 1500 in and
        // 1200 out show 300.
        const QList<double> values = {t.girisTutar,
                                      t.girisMiktar,
                                      t.girisMiktar2,
                                      t.cikisTutar,
                                      t.cikisMiktar,
                                      t.cikisMiktar2,
                                      t.girisTutar - t.cikisTutar,
                                      t.girisMiktar - t.cikisMiktar,
                                      t.girisMiktar2 - t.cikisMiktar2};
        for (int i = 0; i < kTotals.size(); ++i) totals.value(kTotals.at(i))->setText(totalText(values.at(i)));
        nameLeftOut(totals, t.girisWithoutRate, t.cikisWithoutRate);
        for (const QString& caption : {QStringLiteral("Toplam Giriş Tutar"), QStringLiteral("Toplam Çıkış Tutar"),
                                       QStringLiteral("Fark Tutarı")}) {
            QLineEdit* box = totals.value(caption);
            // Copies the finished text, including any note on missing rates, so it has to follow
            // nameLeftOut(). The tooltip then shows in full what a narrow box cuts off.
            box->setToolTip(box->text());
            box->setCursorPosition(0);
        }
    });
}

// Checks the listed movements from the current row to the end and asks a question for each
// finding. Rows above the current one are not checked, so a user can resume further down. Returns
// the number of findings shown.
int Tfrm_stokhareketrapor::StokHareketleriniKontrolEt1Click()
{
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty()) return 0;
    // The loop runs to rowCount(), so the remaining rows must be fetched first.
    list.fetchAll();
    int reported = 0;
    guarded([&] {
        // A negative current row starts the check at row 0.
        for (int r = qMax(0, list.currentRow()); r < list.rowCount(); ++r) {
            const auto text = [&](const char* f) {
                return list.value(r, list.fieldIndex(QLatin1String(f))).toString();
            };
            const auto number = [&](const char* f) {
                return list.value(r, list.fieldIndex(QLatin1String(f))).toDouble();
            };
            // Built anew for each row because the company code comes from the row itself and may
            // change within the list.
            const std::optional<ConsistencyFinding> finding =
                StockConsistency(session().db, session().db.defaultTransaction(), text("SIRKETKODU"))
                    .checkMovement(text("STOKNO"), text("MALZEMEADI"), number("GIRISMIKTAR"), number("CIKISMIKTAR"),
                                   text("EVRAKNO"),
                                   list.value(r, list.fieldIndex(QStringLiteral("ISLEMTARIHI"))).toDateTime());
            if (!finding) continue;
            ++reported;
            // Declining leaves the lambda and so ends the whole check. The finding was counted
            // before the question, so declining at the second one returns 2.
            if (!messages().question(finding->question)) return;
        }
    });
    return reported;
}

bool Tfrm_stokhareketrapor::printListed(const QString& fileName)
{
    // The movements as listed last, whatever the panel shows now.
    return outputs().printLayout(fileName, listDataset());
}

bool Tfrm_stokhareketrapor::BakiyeliStokRaporu1Click()
{
    // The print is of the period the boxes show: criteria changed since the
    // last listing (a start date typed after it) are listed before it reads them.
    const shell::CriteriaValues shown = criteriaValues();
    const shell::CriteriaValues& listed = rules().values();
    // Relists only if a text or a tick differs from what was listed last. A listing that fails
    // cancels the print, so old rows do not appear under new criteria.
    if ((shown.texts != listed.texts || shown.ticks != listed.ticks) && !listele()) return false;
    std::optional<MovementCarryOver> carried;
    if (!guarded([&] { carried = rules().listedCarryOver(); })) return false;
    // A failure has already returned above, so an empty value here means that the listing had no
    // start date to carry over from.
    if (!carried) {
        messages().warning(StockMovementReports::kStartDateNeeded);
        return false;
    }
    // Taken from the values held by the rules, not from the boxes, so the date belongs to the same
    // listing as the rows and the carry-over.
    const QDate start = rules().values().date(QStringLiteral("edt_islemtarihi1"));
    return shell::showPrint<shell::LayoutPrint>(messages(), outputs().preview, [&] {
        return StockMovementReports::balancePrint(
            shell::layoutPath(session().ctx.programyolu, StockMovementReports::kBalanceLayout), listDataset(), *carried,
            start);
    });
}

bool Tfrm_stokhareketrapor::SabitDizayn1Click()
{
    // Unlike printListed(), the fixed form needs a successful listing first and is not printed
    // without one.
    if (!listOnly()) return false;
    return outputs().printLayout(StockMovementReports::kFixedForm, listDataset());
}

// Opens the grouped rows in m_summary and prints them with the given layout; if opening fails,
// nothing is printed. Each summary replaces the previous one, and the dataset stays open for the
// export command.
bool Tfrm_stokhareketrapor::printSummary(const QString& layout, const shell::GroupedStatement& rows)
{
    const bool opened = guarded([&] { rows.openIn(*m_summary); });
    return opened && outputs().printLayout(layout, *m_summary);
}

bool Tfrm_stokhareketrapor::ozelRapor(const QString& column)
{
    if (!listOnly()) return false;
    const std::optional<shell::GroupedStatement> rows = rules().summary(column);
    // If the rules offer no summary for the column, the result is false and m_summary keeps its
    // earlier content.
    return rows && printSummary(StockMovementReports::kSummaryLayout, *rows);
}

bool Tfrm_stokhareketrapor::StokKoduVeAdinaGoreGrupRapor1Click()
{
    if (!listOnly()) return false;
    const shell::GroupedStatement rows = rules().codeNameSummary();
    // Handed over before the statement is run, so it is available even when opening it fails.
    showStatementWhenTicked(rows.grouped);
    return printSummary(StockMovementReports::kCodeNameLayout, rows);
}

void Tfrm_stokhareketrapor::OzelRaporuExceleAktar1Click()
{
    if (!m_summary->isOpen()) return;  // no summary yet
    // Exports whichever summary was opened last, by column or by code and name, without running it
    // again.
    outputs().excelAktar2(*m_summary, windowTitle());
}

void Tfrm_stokhareketrapor::AnalizExceleAktar1Click()
{
    // The analyses keep a dataset of their own, so this export is independent of the movement list
    // and the summaries.
    if (!m_analyses->rapor().isOpen()) return;  // no analysis yet
    outputs().excelAktar2(m_analyses->rapor(), windowTitle());
}

void Tfrm_stokhareketrapor::BosTutarlari0Yap1Click()
{
    // The confirmation appears only when guarded() reports success. The list is not reread here,
    // so rows already shown keep their old values until the next listing.
    if (guarded([this] { rules().zeroEmptyAmounts(); })) messages().information(StockMovementReports::kEmptyZeroed);
}

}  // namespace nor::stock
