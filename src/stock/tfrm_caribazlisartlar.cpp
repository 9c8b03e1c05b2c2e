/*
 * Edits the price and payment conditions an account has for stocks. The base window drives the
 * list and the record and calls the overrides here, which pass each step on to CustomerConditions
 * with a fresh context. The account handed in by the caller narrows the list, fills a new row and
 * decides which picker a new row opens with. The pickers write into the boxes of an unlocked
 * record, while the search moves the list only when the record is locked.
 */
#include "tfrm_caribazlisartlar.h"

#include "conditionpicker.h"
#include "database.h"
#include "dataset.h"
#include "sharedcommand.h"
#include "tfrm_stokadi_arama.h"
#include "transaction.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace nor::stock {
namespace {

// The boxes, two per row; the audit columns are written by documents only.
const QStringList kBoxes = {"CARIKOD",
                            "CARIUNVAN",
                            "STOKKODU",
                            "STOKADI",
                            "MARKA",
                            "URETICI",
                            "GRUPKODU",
                            "OZELKOD1",
                            "OZELKOD2",
                            "OZELKOD3",
                            "BASLAMATARIHI",
                            "BITISTARIHI",
                            "MUSTERITIP",
                            "UYGULAMATURU",
                            "SATISFIYATI1",
                            "ALISFIYATI1",
                            "SATISFIYATI2",
                            "ALISFIYATI2",
                            "SATISFIYATI3",
                            "ALISFIYATI3",
                            "SATISFIYATI4",
                            "ALISFIYATI4",
                            "SATISFIYATI5",
                            "ALISFIYATI5",
                            "SATISPARABIRIMI",
                            "ALISPARABIRIMI",
                            "SATISISKONTOORANI1",
                            "ALISISKONTOORANI1",
                            "SATISISKONTOORANI2",
                            "ALISISKONTOORANI2",
                            "SATISISKONTOORANI3",
                            "ALISISKONTOORANI3",
                            "SATISKDVORANI",
                            "ALISKDVORANI",
                            "SATISDOVIZKURU",
                            "ALISDOVIZKURU",
                            "SATISVADEGUNSAYISI",
                            "ALISVADEGUNSAYISI",
                            "SATISODEMESEKLI",
                            "ALISODEMESEKLI"};

}  // namespace

// Static because the constructor passes the result to the base class before this object exists.
shell::ModuleWindowDefinition Tfrm_caribazlisartlar::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("satis sarti");
    definition.windowKey = QStringLiteral("caribazlisartlar");
    definition.caption = QStringLiteral("CARI BAZLI SATIŞ ŞARTLARI");
    const QString stock = QStringLiteral("stok");
    // The three value pickers offer values from the stock table for the brand, producer and group
    // boxes.
    definition.shared = {
        shell::shared::valuePicker(QStringLiteral("edt_marka"), stock, QStringLiteral("MARKA")),
        shell::shared::valuePicker(QStringLiteral("edt_uretici"), stock, QStringLiteral("URETICI")),
        shell::shared::valuePicker(QStringLiteral("edt_grupkodu"), stock, QStringLiteral("GRUPKODU")),
        shell::shared::print(QStringLiteral("Fiyat Listesi Bas"), QStringLiteral("carifiyatlistesi.frf"))
            .inMenu(QStringLiteral("Rapor"))
            .named(QStringLiteral("FiyatListesiBas1")),
    };
    return definition;
}

// The menus, the search action and the panel used below come from the base class, which has built
// them by the time this body runs.
Tfrm_caribazlisartlar::Tfrm_caribazlisartlar(shell::Session& session, Messages& messages, QWidget* parent)
    : StockRecordWindow(session, messages, windowDefinition(), conditionRecords(), parent)
{
    setObjectName(QStringLiteral("frm_caribazlisartlar"));
    // Places run four to a row: index 5, URETICI, goes to row 1, place 1.
    for (int i = 0; i < kBoxes.size(); ++i) fields().add(m_formLayout, i / 4, i % 4, kBoxes.at(i));
    Arama1->setText(QStringLiteral("Ara"));
    // Drops whatever the search action was connected to. It has to come before the connect below,
    // or the new handler would be dropped as well.
    disconnect(Arama1, &QAction::triggered, nullptr, nullptr);
    connect(Arama1, &QAction::triggered, this, [this] { Ara1Click(); });

    // The pickers of the account and the stock, under the boxes.
    auto* pickers = new QHBoxLayout;
    const auto pickButton = [&](const char* name, const QString& hint) {
        auto* b = new QPushButton(hint, panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Without this, Enter in one of the dialog's boxes could press a picker button.
        b->setAutoDefault(false);
        pickers->addWidget(b);
        return b;
    };
    BitBtn1 = pickButton("BitBtn1", QStringLiteral("Cari Kod Ara"));
    btn_numuneara = pickButton("btn_numuneara", QStringLiteral("Stok Kodu Arama"));
    pickers->addStretch(1);
    // The division rounds up to the first free row: 40 boxes fill rows 0 to 9, and (40 + 3) / 4
    // gives 10.
    m_formLayout->addLayout(pickers, static_cast<int>((kBoxes.size() + 3) / 4), 0, 1, 8);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btn_numuneara, &QPushButton::clicked, this, [this] { btn_numunearaClick(); });

    // "Rapor": the list to a workbook, the price list print (declared) and the export dialog.
    QMenu* report = menuBar->addMenu(QStringLiteral("Rapor"));
    // Qt lets an action sit in several menus at once, so it is removed here to keep it from
    // showing in both.
    Diger1->removeAction(ExceleAktar1);
    report->addAction(ExceleAktar1);
    // The export action is looked up by object name; when there is none, the menu simply goes
    // without it.
    if (auto* give = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"))) {
        Diger1->removeAction(give);
        give->setText(QStringLiteral("Dışarıya Ver"));
        report->addAction(give);
    }
}

Tfrm_caribazlisartlar::~Tfrm_caribazlisartlar() = default;

// Built anew for each operation, so the rights and the date are those of the moment: a window left
// open past midnight works with the new day.
ConditionContext Tfrm_caribazlisartlar::context() const
{
    return {m_session.ctx, rights(), QDate::currentDate()};
}

// The account code is passed on as it stands, also when it is empty because the window was opened
// without inputs.
ListStatement Tfrm_caribazlisartlar::listStatement() const
{
    const ConditionContext ctx = context();
    return CustomerConditions(m_session.db, m_session.db.defaultTransaction(), ctx).list(caribazlisartlar_carikod);
}

std::optional<ListStatement> Tfrm_caribazlisartlar::sortedList(const QString& field) const
{
    const ConditionContext ctx = context();
    return CustomerConditions(m_session.db, m_session.db.defaultTransaction(), ctx).sortedBy(field);
}

// The caller's account code and title go in with the row, so a window opened from an account card
// starts the row with that account.
shell::RecordOutcome Tfrm_caribazlisartlar::newRow(RecordValues& row)
{
    const ConditionContext ctx = context();
    return CustomerConditions(m_session.db, m_session.db.defaultTransaction(), ctx)
        .newCondition(caribazlisartlar_carikod, caribazlisartlar_cariunvan, row);
}

shell::RecordOutcome Tfrm_caribazlisartlar::saveRow(const RecordValues& row, bool isNew)
{
    const ConditionContext ctx = context();
    return CustomerConditions(m_session.db, m_session.db.defaultTransaction(), ctx).save(row, isNew);
}

shell::RecordOutcome Tfrm_caribazlisartlar::removeRow(qint64 key)
{
    const ConditionContext ctx = context();
    return CustomerConditions(m_session.db, m_session.db.defaultTransaction(), ctx).remove(key);
}

// Asks for whatever the caller left open: with an account given the stock picker comes up at once,
// without one the account picker.
void Tfrm_caribazlisartlar::afterNew()
{
    if (caribazlisartlar_carikod.isEmpty())
        BitBtn1Click();
    else
        btn_numunearaClick();
}

// A callback set by the opener goes first, and the library's own picker stands in when there is
// none. Code and name are written together, and a cancelled pick changes neither box.
void Tfrm_caribazlisartlar::btn_numunearaClick()
{
    if (isRecordLocked()) return;
    std::optional<PickedCode> picked;
    if (pickStock) {
        picked = pickStock();
    } else {
        // The picker lives only in this block, so the code and name are copied out of its dataset
        // before it is destroyed.
        Tfrm_stokadi_arama picker(m_session, messages(), this);
        if (picker.pick())
            picked = PickedCode{picker.t_stok().asString(QStringLiteral("STOKNO")),
                                picker.t_stok().asString(QStringLiteral("MALZEMEADI"))};
    }
    if (!picked) return;
    fields().setText(QStringLiteral("STOKKODU"), picked->code);
    fields().setText(QStringLiteral("STOKADI"), picked->name);
}

void Tfrm_caribazlisartlar::BitBtn1Click()
{
    // An empty std::function throws when called, so a missing account picker has to end the click
    // here.
    if (isRecordLocked() || !pickAccount) return;
    if (const std::optional<PickedCode> picked = pickAccount()) {
        fields().setText(QStringLiteral("CARIKOD"), picked->code);
        fields().setText(QStringLiteral("CARIUNVAN"), picked->name);
    }
}

void Tfrm_caribazlisartlar::Ara1Click()
{
    // The guard is the reverse of the pickers': the list must not move to another row while a
    // record is being edited.
    if (!isRecordLocked()) return;
    // The picker returns the key as text, and it is turned into a number to be compared with
    // KAYITNO.
    if (const std::optional<shell::PickedRow> picked = pickCondition(m_session, messages(), this))
        dataset().locate(QStringLiteral("KAYITNO"), QVariant(picked->key.toLongLong()));
}

// Otherwise the window, used again without inputs, would still list and fill in the previous
// account.
void Tfrm_caribazlisartlar::clearCallerInputs()
{
    caribazlisartlar_carikod.clear();
    caribazlisartlar_cariunvan.clear();
}

}  // namespace nor::stock
