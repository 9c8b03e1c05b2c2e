// The contract window's prints: the contract and its work order, the
// layout chosen in the report chooser, the ready and special printed lists,
// the list as it stands, and the list filters of "Listele".

#include "contractprints.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_sozlesme.h"
#include "windowcommand.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::contracts {

using shell::Right;

namespace {

const QString kNoPrintRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Yazdır)");
// Used by Raporlama1Click and Rapor1Click, which both need the full right. The other prints refuse
// with kNoPrintRight, while Rapor1Click refuses a missing print right with the shared
// kNotAuthorised text.
const QString kNoFullRightContractPrint = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.TamYetki)");

}  // namespace

// Every print of the window goes through this object, which is built on first use and then kept. A
// layout chosen in Raporlama1Click is therefore still there when Rapor1Click prints.
shell::ReportOutputs& Tfrm_sozlesme::outputs()
{
    // One per window: the layout chosen in the report chooser stays chosen until the window closes.
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    // Copied on each call and not just at creation, so a previewPrint set after the first print
    // still takes effect. While previewPrint is empty, the preview already held stays in place.
    if (previewPrint) m_outputs->preview = previewPrint;
    return *m_outputs;
}

// Must run after the menu bar, the menus Raporlar1, Islemler1 and Diger1, and the extras tabs have
// been created, because all of them are used here without a check. The commands only connect to
// their click methods; the rights are checked in those methods when a command runs, not here.
void Tfrm_sozlesme::buildPrintCommands(QWidget* tools)
{
    // A second row of the top bar under the first, which is full: the print, the copy and the quick search.
    auto* second = new QWidget(this);
    second->setObjectName(QStringLiteral("pnl_araclar"));
    auto* secondRow = new QHBoxLayout(second);
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->addStretch(1);
    // indexOf gives the place of the first row, so the new row lands right below it: tools at 0
    // puts this row at 1. Were tools not in the layout, indexOf would return -1 and the row would
    // go to the very top.
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) column->insertWidget(column->indexOf(tools) + 1, second);
    btn_yazdir = new QPushButton(QStringLiteral("Yazdır"), second);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    btn_yazdir->setToolTip(QStringLiteral("Söleşme Yazdır"));
    btn_yazdir->setAutoDefault(false);
    // The stretch is the last item, so count() - 1 inserts before it: with the stretch alone,
    // count() is 1 and the button goes to place 0. Appending instead would put the button to the
    // right of the stretch.
    secondRow->insertWidget(secondRow->count() - 1, btn_yazdir);
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { SozlesmeBas1Click(); });

    SozlesmeBas1 = shell::addWindowCommand(this, Raporlar1, QStringLiteral("Sözleşme Bas"),
                                           QKeySequence(Qt::CTRL | Qt::Key_P), [this] { SozlesmeBas1Click(); });
    IsEmriCikar1 =
        shell::addWindowCommand(this, Raporlar1, QStringLiteral("İş Emri Çıkar"), {}, [this] { IsEmriCikar1Click(); });
    Rapor1 = shell::addWindowCommand(this, Raporlar1, QStringLiteral("Rapor"),
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), [this] { Rapor1Click(); });
    Raporlama1 =
        shell::addWindowCommand(this, Raporlar1, QStringLiteral("Raporlama"), {}, [this] { Raporlama1Click(); });
    SozlesmeListesi1 = shell::addWindowCommand(this, Raporlar1, QStringLiteral("Sözleşme Listesi"), {},
                                               [this] { SozlesmeListesi1Click(); });
    OzelRapor11 =
        shell::addWindowCommand(this, Raporlar1, QStringLiteral("Özel Rapor 1"), {}, [this] { OzelRapor11Click(); });
    KolonSozlesmesi1 = shell::addWindowCommand(this, Raporlar1, QStringLiteral("Kolon Sözleşmesi"), {},
                                               [this] { KolonSozlesmesi1Click(); });

    // Builds one menu of printed lists and puts it before Diger1. As each call inserts at that
    // same spot, the menus stand in the order of the calls: "Hazır Raporlar", "Özel Raporlar",
    // then Detaylar1 further down.
    const auto listMenu = [this](const char* name, const QString& title, const QList<ContractListPrint>& lists) {
        auto* menu = new QMenu(title, this);
        menu->setObjectName(QString::fromLatin1(name));
        menuBar->insertMenu(Diger1->menuAction(), menu);
        for (const ContractListPrint& list : lists) {
            QAction* a = menu->addAction(list.caption);
            // The list is captured by copy. The loop variable is only a reference that is gone
            // when the action is triggered, so capturing it by reference would leave the action
            // with a dangling list.
            connect(a, &QAction::triggered, this, [this, list] { listPrint(list); });
        }
        return menu;
    };
    HazirRaporlar1 = listMenu("HazirRaporlar1", QStringLiteral("Hazır Raporlar"), ContractPrints::readyReports());
    OzelRaporlar1 = listMenu("OzelRaporlar1", QStringLiteral("Özel Raporlar"), ContractPrints::specialReports());

    // "Listele": the work-item boxes and "Listele F7", on a page of their own beside "Ek Özellikler".
    auto* page = new QWidget(extras);
    page->setObjectName(QStringLiteral("Listele"));
    auto* column = new QVBoxLayout(page);
    auto* boxes = new QGridLayout;
    int i = 0;
    for (const ContractPrints::WorkItem& item : ContractPrints::workItems()) {
        auto* box = new QCheckBox(item.caption, page);
        box->setObjectName(QStringLiteral("chk_") + item.column);
        // Listele1Click reads this property back to learn which column a ticked box stands for, so
        // the property name must be the same in both places. The caption plays no part in the
        // filter.
        box->setProperty("column", item.column);
        // Fills two boxes per row from left to right: i = 0 goes to row 0 column 0, i = 1 to row 0
        // column 1, and i = 2 to row 1 column 0.
        boxes->addWidget(box, i / 2, i % 2);
        chk_isler << box;
        ++i;
    }
    column->addLayout(boxes);
    btn_listele = new QPushButton(QStringLiteral("Listele F7"), page);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    btn_listele->setAutoDefault(false);
    column->addWidget(btn_listele);
    column->addStretch(1);
    extras->addTab(page, QStringLiteral("Listele"));
    connect(btn_listele, &QPushButton::clicked, this, [this] { Listele1Click(); });

    Detaylar1 = new QMenu(QStringLiteral("Detaylar"), this);
    Detaylar1->setObjectName(QStringLiteral("Detaylar1"));
    menuBar->insertMenu(Diger1->menuAction(), Detaylar1);
    Listele1 = shell::addWindowCommand(this, Detaylar1, QStringLiteral("Listele"), QKeySequence(Qt::Key_F7),
                                       [this] { Listele1Click(); });
    SadeceSecilenleriGetir1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Sadece Secilenleri Getir"), {},
                                                      [this] { SadeceSecilenleriGetir1Click(); });
}

// Common path of the contract and list prints: make builds the print and the lambda hands it to
// the window's preview. Callers put their database work inside make, so that its errors arise
// within showPrint, which is given the window's messages, and not in the click method.
bool Tfrm_sozlesme::showContractPrint(const std::function<std::unique_ptr<shell::LayoutPrint>()>& make)
{
    shell::ReportOutputs& out = outputs();
    return shell::showPrint<shell::LayoutPrint>(
        messages(), [&](shell::LayoutPrint& print) { out.preview(print); }, make);
}

// Called after a print with the key that was current before it. The filter left by Listele1Click
// or SadeceSecilenleriGetir1Click is dropped and the sort box returns to its prompt before the
// list is opened again, so box and list agree. The key may be 0 when listPrint ran without a
// record.
void Tfrm_sozlesme::putBackList(qint64 key)
{
    // Whatever the print showed, the list is the company's again, in key order.
    m_listFilter.reset();
    cmb_index1->setEditText(ContractBook::kSortPrompt);
    openList(key);
}

// The right is checked first and refused with a message; a missing record or a key of 0 or less
// just returns false. Both exits come before putBackList, so a refused print leaves the list and
// its filter untouched. Once the print has been tried, the list is put back whether or not it was
// shown.
bool Tfrm_sozlesme::SozlesmeBas1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    if (!hasRecord() || m_row.key <= 0) return false;
    // Taken out of m_row before the print, so that the contract printed and the one handed to
    // putBackList are the same.
    const qint64 key = m_row.key;
    const bool shown = showContractPrint([&]() -> std::unique_ptr<shell::LayoutPrint> {
        auto print =
            ContractPrints(m_session.db, m_session.ctx)
                .contractForm(key, ContractPrints::layoutFile(parameter(8), ContractPrints::kContractLayout), true);
        // No contract for the key gives a null print. Throwing here keeps the null from reaching
        // the preview, which takes a reference, and treats the case like any other database error.
        if (!print) throw DbError(QStringLiteral("Sözleşme Bulunamadı"));
        return print;
    });
    putBackList(key);
    return shown;
}

// Runs the same steps as SozlesmeBas1Click, including putting the list back. It differs in the
// layout, which comes from parameter 9 with the work order constant, and in the last argument of
// contractForm, which is false. A change to the checks or their order belongs in both methods.
bool Tfrm_sozlesme::IsEmriCikar1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    if (!hasRecord() || m_row.key <= 0) return false;
    const qint64 key = m_row.key;
    const bool shown = showContractPrint([&]() -> std::unique_ptr<shell::LayoutPrint> {
        auto print =
            ContractPrints(m_session.db, m_session.ctx)
                .contractForm(key, ContractPrints::layoutFile(parameter(9), ContractPrints::kWorkOrderLayout), false);
        if (!print) throw DbError(QStringLiteral("Sözleşme Bulunamadı"));
        return print;
    });
    putBackList(key);
    return shown;
}

// Needs the full right alone; the print right is not asked for. The choice made here lives in the
// ReportOutputs object and not in the contract.
bool Tfrm_sozlesme::Raporlama1Click()
{
    if (!rights().has(Right::TAMYETKI)) {
        messages().warning(kNoFullRightContractPrint);
        return false;
    }
    return outputs().raporlama();
}

// Needs both rights, checked in this order, so a user who has neither sees only the first message.
// It prints m_shownList and does not call putBackList, so the filter and the current contract stay
// as they are.
bool Tfrm_sozlesme::Rapor1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!rights().has(Right::TAMYETKI)) {
        messages().warning(kNoFullRightContractPrint);
        return false;
    }
    // The chooser comes first because printChosen works on the same ReportOutputs object and takes
    // the layout held there.
    outputs().raporlama();
    return outputs().printChosen(m_shownList);
}

// Serves every entry of the two list menus. Unlike the contract form it needs no open record:
// without one the key is 0, and it is used only to put the list back, not to choose what is
// printed.
bool Tfrm_sozlesme::listPrint(const ContractListPrint& list)
{
    const qint64 key = hasRecord() ? m_row.key : 0;
    const bool shown =
        showContractPrint([&] { return ContractPrints(m_session.db, m_session.ctx).listPrint(list, parameter(10)); });
    putBackList(key);
    return shown;
}

// Prints m_shownList, so no record needs to be open. The list on the screen is not reopened
// afterwards, which keeps a filter set by "Listele" in force for the next command.
bool Tfrm_sozlesme::SozlesmeListesi1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    return showContractPrint([&] {
        return ContractPrints(m_session.db, m_session.ctx)
            .listPrint(m_shownList, ContractPrints::kListLayout, QStringLiteral("Sözleşme Listesi"), true);
    });
}

// Differs from SozlesmeListesi1Click only in its fixed layout file and in passing an empty title.
bool Tfrm_sozlesme::OzelRapor11Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    return showContractPrint([&] {
        return ContractPrints(m_session.db, m_session.ctx)
            .listPrint(m_shownList, QStringLiteral("sozlesmeozelrapor1.frf"), {}, true);
    });
}

bool Tfrm_sozlesme::KolonSozlesmesi1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    if (!hasRecord()) return false;
    // The contract is looked up by its number here, while the contract form uses the record key.
    // The same ContractPrints object then turns the number into a list and prints it.
    const QString number = m_row.text(QStringLiteral("SOZLESMENO"));
    return showContractPrint([&] {
        ContractPrints prints(m_session.db, m_session.ctx);
        return prints.listPrint(prints.byNumber(number), QStringLiteral("kolonsozlesme1.frf"), {}, true);
    });
}

// Collects the column names of the ticked boxes in the order the boxes were built; two ticks give
// two names and no tick gives an empty list. The new filter replaces the former one and is not
// added to it, so rows chosen by SadeceSecilenleriGetir1Click are not kept as a condition.
void Tfrm_sozlesme::Listele1Click()
{
    QStringList ticked;
    for (QCheckBox* box : chk_isler)
        if (box->isChecked()) ticked << box->property("column").toString();
    m_listFilter = ContractPrints(m_session.db, m_session.ctx).withWorkItems(ticked);
    openList();
}

void Tfrm_sozlesme::SadeceSecilenleriGetir1Click()
{
    QList<qint64> keys;
    const int keyColumn = dataset().fieldIndex(QStringLiteral("KAYITNO"));
    if (QItemSelectionModel* selection = grid->selectionModel())
        for (const QModelIndex& row : selection->selectedRows())
            keys << dataset().value(row.row(), keyColumn).toLongLong();
    // Nothing selected: the list stays as it is.
    if (keys.isEmpty()) return;
    m_listFilter = ContractPrints(m_session.db, m_session.ctx).onlyKeys(keys);
    openList();
}

}  // namespace nor::contracts
