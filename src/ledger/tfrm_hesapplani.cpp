/*
 * Keeps the chart of accounts of the active company: its accounts are listed, searched, typed,
 * copied, deleted and imported here. The window has two states. While the frame is locked, the
 * panel follows the current row of the dataset; once a new, change or copy command unlocks it, the
 * panel belongs to the user and m_pending holds the account being worked on. Saving merges the
 * panel into m_pending and hands the result to ChartOfAccounts, which decides whether it is
 * accepted. After a save the frame is locked, the list is read again and the row is found by its
 * KAYITNO.
 */
#include "tfrm_hesapplani.h"

#include "chartofaccounts.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "ledgerpickers.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "sharedcommand.h"
#include "sheetimportwindow.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>

namespace nor::ledger {

namespace {

/// A classification box: its column and caption.
struct CodeBox {
    const char* column;
    const char* caption;
};

/// A classification box: also the caption of its pick list and the column
/// its distinct-value picker is given (spelled as the picker's rules take it).
struct CodeList {
    const char* column;
    const char* listCaption;
    const char* distinct;
};

// The column name also makes the object name of the box, so ANAHESAPKODU belongs to
// cmb_anahesapkodu. The same twelve columns stand in kCodeBoxes; a column added to one table needs
// its entry in the other, or its box lacks the picker and the pick list, or these name a box that
// does not exist.
constexpr CodeList kCodeLists[] = {
    {"ANAHESAPKODU", "Ana hesap Kodları", "ANAHESAPKODU"},
    {"MUAVINHESAPKODU", "Muavvin Hesap Kodları", "MUAVINHESAPKODU"},
    {"GRUPKODU", "Grup Kodları", "GRUPKODU"},
    {"ALTTALIKODU", "Alt Talı Kodlar", "ALTTALIKODU"},
    {"SINIFKODU", "Sınıf Kodları", "SINIFKODU"},
    {"HIYERARSIKODU", "Hiyerarsi Kodları", "HIYERARSIKODU"},
    {"HESAPTIPI", "Hesap Tipleri", "hesaptipi"},
    {"HESAPCINSI", "Hesap Cinsleri", "hesapcinsi"},
    {"EFLASYONHTIPI", "Eflasyon Hesap Tipleri", "EFLASYONHTIPI"},
    {"EFLASYONHCINSI", "Eflasyon Hesap Cinsleri", "EFLASYONHCINSI"},
    {"OZELKOD1", "Özel Kod 1", "ozelkod1"},
    {"OZELKOD2", "Özel Kod 2", "ozelkod2"},
};

// The base constructor receives this definition before the entry fields are created, so the fields
// are named by text here. The names must equal the object names set in the constructor of
// Tfrm_hesapplani.
shell::ModuleWindowDefinition chartWindowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("hesapplani");
    d.windowKey = QStringLiteral("hesapplani");
    d.caption = QStringLiteral("TEK DÜZEN HESAP PLANI");
    // A double-click on an entry field: the values the chart already uses in its column.
    for (const CodeList& l : kCodeLists)
        d.shared << shell::shared::valuePicker(QStringLiteral("cmb_") + QString::fromLatin1(l.column).toLower(),
                                               QStringLiteral("hesapplani"), QString::fromLatin1(l.distinct));
    d.shared << shell::shared::valuePicker(QStringLiteral("DBMemo1"), QStringLiteral("hesapplani"),
                                           QStringLiteral("ACIKLAMA"))
             << shell::shared::valuePicker(QStringLiteral("edt_hesapadi"), QStringLiteral("hesapplani"),
                                           QStringLiteral("hesapadi"))
             << shell::shared::valuePicker(QStringLiteral("edt_hesapkodu"), QStringLiteral("hesapplani"),
                                           QStringLiteral("MUHASEBEKODU"));
    // "İşlemler" / "Çoktan Secmeli Düzenle": the pick-list file of each classification box.
    for (const CodeList& l : kCodeLists) {
        const QString column = QString::fromLatin1(l.column);
        d.shared << shell::shared::pickList(QStringLiteral("cmb_") + column.toLower(), pickListFileOf(column),
                                            QString::fromUtf8(l.listCaption))
                        .inMenu(QStringLiteral("İşlemler"))
                        .inGroup(QStringLiteral("Çoktan Secmeli Düzenle"));
    }
    return d;
}

// The order decides the place on the panel: the first six fill one column of boxes from top to
// bottom, the other six the next.
constexpr CodeBox kCodeBoxes[] = {
    {"ANAHESAPKODU", "ANA H.KODU"},
    {"MUAVINHESAPKODU", "MUAVIN H.KODU"},
    {"GRUPKODU", "GRUP KODU"},
    {"ALTTALIKODU", "ALT TALI KODU"},
    {"SINIFKODU", "SINIF KODU"},
    {"HIYERARSIKODU", "HIYERARSI KODU"},
    {"HESAPTIPI", "HESAP TIPI"},
    {"HESAPCINSI", "HESAP CINSI"},
    {"EFLASYONHTIPI", "EFLASYON H.TIPI"},
    {"EFLASYONHCINSI", "EFLASYON H.CINSI"},
    {"OZELKOD1", "OZELKOD 1"},
    {"OZELKOD2", "OZELKOD 2"},
};

// Returns a reference into the account, so it serves for reading and for assigning. The column
// must be spelled exactly as in chartAttributeColumns(); for another text indexOf gives -1, which
// is no valid position.
QString& member(ChartAccount& a, const QString& column)
{
    const QList<QString>& columns = chartAttributeColumns();
    return chartAttribute(a, columns.indexOf(column));
}

// The list is static, so it is built on the first call and the returned reference stays valid
// afterwards.
const QList<GridColumn>& chartGridColumns()
{
    static const QList<GridColumn> columns{
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("HESAP KODU")},
        {QStringLiteral("HESAPADI"), QStringLiteral("HESAP ADI")},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("HESAP TIPI")},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("ANA H.KODU")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GRUP KODU")},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("MUAVIN H.KODU")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("SINIF KODU")},
        {QStringLiteral("ALTTALIKODU"), QStringLiteral("ALT TALI KODU")},
        {QStringLiteral("HIYERARSIKODU"), QStringLiteral("HIYERARSI KODU")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA")},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("HESAP CINSI")},
        {QStringLiteral("EFLASYONHTIPI"), QStringLiteral("EFLASYON H TIPI")},
        {QStringLiteral("EFLASYONHCINSI"), QStringLiteral("EFLASYON H CINSI")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("OZELKOD 2")},
    };
    return columns;
}

}  // namespace

Tfrm_hesapplani::Tfrm_hesapplani(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, chartWindowDefinition(), parent)
{
    setObjectName(QStringLiteral("Tfrm_hesapplani"));
    auto* form = new QGridLayout(panel);
    edt_hesapkodu = new QLineEdit(panel);
    edt_hesapkodu->setObjectName(QStringLiteral("edt_hesapkodu"));
    edt_hesapadi = new QPlainTextEdit(panel);
    edt_hesapadi->setObjectName(QStringLiteral("edt_hesapadi"));
    edt_hesapadi->setMaximumHeight(44);
    DBMemo1 = new QPlainTextEdit(panel);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(44);
    form->addWidget(new QLabel(QStringLiteral("HESAP KODU"), panel), 0, 0);
    form->addWidget(edt_hesapkodu, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("HESAP ADI"), panel), 1, 0);
    form->addWidget(edt_hesapadi, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("ACIKLAMA"), panel), 2, 0);
    form->addWidget(DBMemo1, 2, 1);
    const QString folder = session.ctx.programyolu;
    int i = 0;
    for (const CodeBox& b : kCodeBoxes) {
        auto* box = new QComboBox(panel);
        // Editable, so a code that is not in the pick-list file can be typed or shown.
        box->setEditable(true);
        box->setMinimumWidth(150);
        box->addItems(readPickList(folder, pickListFileOf(QString::fromLatin1(b.column))));
        box->setObjectName(QStringLiteral("cmb_") + QString::fromLatin1(b.column).toLower());
        codeBoxes.insert(QString::fromLatin1(b.column), box);
        // Six boxes to a column, to the right of the three text fields in columns 0 and 1.
        // HESAPCINSI has i = 7, so it gets row 1, its label column 4 and its box column 5.
        const int row = i % 6;
        const int col = 2 + 2 * (i / 6);
        form->addWidget(new QLabel(QString::fromUtf8(b.caption), panel), row, col);
        form->addWidget(box, row, col + 1);
        ++i;
    }
    auto* buttons = new QHBoxLayout;
    auto* search = new QPushButton(QStringLiteral("Hesap Kodu Bul  Ctrl+F"), this);
    search->setObjectName(QStringLiteral("btn_arama"));
    auto* copy = new QPushButton(QStringLiteral("Bir Kopyasını Oluştur"), this);
    copy->setObjectName(QStringLiteral("SpeedButton3"));
    buttons->addWidget(search);
    buttons->addWidget(copy);
    buttons->addStretch();
    // The layout of the base window has to be a box layout for this cast; position 1 puts the
    // buttons below its first item.
    qobject_cast<QBoxLayout*>(layout())->insertLayout(1, buttons);
    connect(search, &QPushButton::clicked, this, [this] { btn_aramaClick(); });
    connect(copy, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    // Connects the commands of the base window to the handlers of this class; Kapat1 is left as it
    // is.
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    takeCommand(Arama1, [this] { btn_aramaClick(); });
    QMenu* islemler = new QMenu(QStringLiteral("İşlemler"), menuBar);
    menuBar->insertMenu(Kapat1, islemler);
    islemler->addAction(QStringLiteral("Hesap Adına Göre KoduDeğiştir"), this,
                        [this] { HesapAdnaGreKoduDeitir1Click(); });
    islemler->addAction(QStringLiteral("Kaydı Direk Sil"), this, [this] { KaydDirekSil1Click(); });
    islemler->addAction(QStringLiteral("İçeriye Veri Al"), this, [this] { IceriyeVeriAl1Click(); })
        ->setObjectName(QStringLiteral("IceriyeVeriAl1"));
    // exec() returns when the wizard is closed, and IceriyeVeriAl1Click reads the number of
    // written rows right after this call. A replacement has to finish its work before it returns
    // as well.
    showImport = [](SheetImportWindow& wizard) { wizard.exec(); };

    // The panel follows the cursor only while the frame is locked; otherwise a row change would
    // overwrite what the user is typing.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (frame().isLocked()) showRow();
    });
    // Sorting needs the database field, so it is taken from FieldNameRole and not from the visible
    // caption, which differs: "HESAP KODU" stands for MUHASEBEKODU.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        sortBy(grid->model()->headerData(logical, Qt::Horizontal, DatasetModel::FieldNameRole).toString());
    });
    // this-> is needed because the constructor's parameters session and messages hide the
    // accessors of the same names.
    pickAccount = [this] { return pickLedgerAccount(this->session(), this->messages(), this); };
    resize(1100, 650);
}

Tfrm_hesapplani::~Tfrm_hesapplani() = default;

void Tfrm_hesapplani::loadData()
{
    list();
}

// Reads the list anew and fills the panel from the row that is then current. The cursor does not
// keep its place by itself, so callers that want the old row remember its key and call locateKey
// afterwards.
void Tfrm_hesapplani::list(const QString& sortColumn)
{
    runReportingErrors(messages(), [&] {
        const ChartOfAccounts chart(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu);
        openList(dataset(), chart.listSql(sortColumn), chart.listParams());
        showColumns(grid, chartGridColumns());
        showRow();
    });
}

// Does nothing during an entry, since listing again would replace the typed panel with a stored
// row. The key is read before the list is replaced, so the same account stays current in the new
// order.
void Tfrm_hesapplani::sortBy(const QString& field)
{
    if (!frame().isLocked()) return;
    const qint64 key = currentKey();
    list(field.toUpper());
    locateKey(key);
}

// Gives 0 when the list is closed or has no current row, and the callers treat 0 as "no account".
// The value passes through a double, which holds whole numbers exactly up to 2^53. The const_cast
// is there because dataset() is called on a non-const window.
qint64 Tfrm_hesapplani::currentKey() const
{
    const Dataset& ds = const_cast<Tfrm_hesapplani*>(this)->dataset();
    if (!ds.isOpen() || ds.currentRow() < 0) return 0;
    return static_cast<qint64>(ds.value(QStringLiteral("KAYITNO")).toDouble());
}

// A key of 0 skips the search, but the panel is refreshed in both cases.
void Tfrm_hesapplani::locateKey(qint64 key)
{
    if (key != 0) dataset().locate(QStringLiteral("KAYITNO"), static_cast<double>(key));
    showRow();
}

// Without a current row the account stays blank, which empties the panel instead of leaving the
// last account on it.
void Tfrm_hesapplani::showRow()
{
    Dataset& ds = dataset();
    ChartAccount a;
    if (ds.isOpen() && ds.currentRow() >= 0) {
        a.kayitno = currentKey();
        a.muhasebekodu = ds.asString(QStringLiteral("MUHASEBEKODU"));
        a.hesapadi = ds.asString(QStringLiteral("HESAPADI"));
        a.aciklama = ds.asString(QStringLiteral("ACIKLAMA"));
        for (const QString& c : chartAttributeColumns()) member(a, c) = ds.asString(c);
    }
    showAccount(a);
}

// The boxes are filled by column name, so their order in codeBoxes does not matter. setEditText
// also shows a stored code that is missing from the pick list.
void Tfrm_hesapplani::showAccount(const ChartAccount& a)
{
    edt_hesapkodu->setText(a.muhasebekodu);
    edt_hesapadi->setPlainText(a.hesapadi);
    DBMemo1->setPlainText(a.aciklama);
    for (auto it = codeBoxes.begin(); it != codeBoxes.end(); ++it)
        it.value()->setEditText(chartAttribute(a, chartAttributeColumns().indexOf(it.key())));
}

// Starts from m_pending so that what the panel does not show, above all kayitno, is carried into
// the save. Code and name are trimmed, so " 100 " becomes "100"; the description keeps its spaces
// and line breaks.
ChartAccount Tfrm_hesapplani::readPanel() const
{
    ChartAccount a = m_pending;
    a.muhasebekodu = edt_hesapkodu->text().trimmed();
    a.hesapadi = edt_hesapadi->toPlainText().trimmed();
    a.aciklama = DBMemo1->toPlainText();
    for (auto it = codeBoxes.begin(); it != codeBoxes.end(); ++it) member(a, it.key()) = it.value()->currentText();
    return a;
}

bool Tfrm_hesapplani::btn_yeniClick()
{
    if (!frame().isLocked()) return false;
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    // m_pending is not cleared by a save or a cancel, so it is emptied here; otherwise the key of
    // the account edited before would travel with the new one.
    m_pending = {};
    m_editing = true;
    frame().ekraniac();
    // On an unlocked frame the change command saves, so it is switched off for a new account.
    // Saving and cancelling switch it on again.
    Degistir1->setEnabled(false);
    showAccount(m_pending);
    edt_hesapkodu->setFocus();
    return true;
}

// Has two roles: on a locked frame it opens the current account for editing, on an unlocked one it
// saves.
bool Tfrm_hesapplani::btn_degistirClick()
{
    if (!frame().isLocked()) return btn_kaydetClick();
    if (currentKey() == 0) return false;
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    // The panel is filled from the row first, so m_pending starts from the stored values.
    // readPanel takes kayitno from the old m_pending, which is why the key of the current row is
    // set right after it.
    showRow();
    m_pending = readPanel();
    m_pending.kayitno = currentKey();
    m_editing = true;
    frame().ekraniac();
    return true;
}

// A missing right, a database error or a refusal returns false before the frame is locked, so the
// typed values stay on the panel and can be corrected.
bool Tfrm_hesapplani::btn_kaydetClick()
{
    if (!m_editing) {
        messages().warning(frame().texts().saveWhileLocked);
        return false;
    }
    if (!frame().require(shell::Right::KAYIT)) return false;
    ChartAccount a = readPanel();
    ChartOfAccounts::SaveResult r;
    const bool ran = runReportingErrors(messages(), [&] {
        r = ChartOfAccounts(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu).save(a);
    });
    if (!ran) return false;
    if (!r.saved()) {
        // An empty code sends the focus to the code field, another refusal to the name field. The
        // cast gives both branches a common type, as the two widgets are of different classes.
        messages().warning(r.refusal);
        (r.refusal == ChartOfAccounts::kEmptyCode ? static_cast<QWidget*>(edt_hesapkodu) : edt_hesapadi)->setFocus();
        return false;
    }
    // The entry is closed before the list is read again, so row changes fill the panel once more.
    // The key returned by the save then finds the account, a newly added one included.
    m_editing = false;
    frame().ekranikilitle();
    Degistir1->setEnabled(true);
    list();
    locateKey(r.key);
    // A warning does not undo the save: the account is stored, and the method still returns true.
    if (!r.warning.isEmpty()) {
        messages().warning(r.warning);
        edt_hesapkodu->setFocus();
    }
    return true;
}

// The typed values are dropped by filling the panel from the current row again; nothing in the
// dataset has to be taken back.
void Tfrm_hesapplani::btn_iptalClick()
{
    m_editing = false;
    frame().ekranikilitle();
    Degistir1->setEnabled(true);
    showRow();
}

// The right is checked before the question, so a user without it is not asked to confirm. remove()
// answers with a text: an empty one means the account is gone, another one is shown as the reason
// and the list stays as it was.
bool Tfrm_hesapplani::btn_silClick()
{
    const qint64 key = currentKey();
    if (key == 0 || !frame().isLocked()) return false;
    if (!frame().require(shell::Right::SILME)) return false;
    if (!messages().question(ChartOfAccounts::kAskDelete)) return false;
    QString refusal;
    if (!runReportingErrors(messages(), [&] {
            refusal = ChartOfAccounts(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                          .remove(key);
        }))
        return false;
    if (!refusal.isEmpty()) {
        messages().warning(refusal);
        return false;
    }
    list();
    return true;
}

// Takes the same steps as btn_silClick but with its own question, and removeDirect() gives no
// refusal to evaluate, so only an error stops it.
bool Tfrm_hesapplani::KaydDirekSil1Click()
{
    const qint64 key = currentKey();
    if (key == 0 || !frame().isLocked()) return false;
    if (!frame().require(shell::Right::SILME)) return false;
    if (!messages().question(ChartOfAccounts::kAskDirectDelete)) return false;
    if (!runReportingErrors(messages(), [&] {
            ChartOfAccounts(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
                .removeDirect(key);
        }))
        return false;
    list();
    return true;
}

// Returns the number of rows written, 0 when an entry is open or the right is missing. The list is
// read again only if something was written, and the cursor then goes back to the account it was
// on.
int Tfrm_hesapplani::IceriyeVeriAl1Click()
{
    if (!frame().isLocked()) return 0;
    if (!frame().require(shell::Right::VERIAL)) return 0;
    const qint64 key = currentKey();
    const SheetImport import =
        ChartOfAccounts(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu).importer();
    SheetImportWindow wizard(import, session().db.defaultTransaction(), messages(),
                             QDir(session().ctx.programyolu).filePath(QStringLiteral("error.log")), this);
    if (showImport) showImport(wizard);
    if (wizard.written() > 0) {
        list();
        locateKey(key);
    }
    return wizard.written();
}

// Blocked during an entry, because moving to the found account would refill the panel. A cancelled
// picker returns nothing and leaves the cursor alone.
void Tfrm_hesapplani::btn_aramaClick()
{
    if (!frame().isLocked()) return;
    const std::optional<ChartAccount> picked = pickAccount();
    if (picked) locateKey(picked->kayitno);
}

// Prepares a copy without writing it: it lives in m_pending and on the panel until btn_kaydetClick
// stores it or btn_iptalClick drops it. showRow comes first so that the copy is made from the
// current row. As with a new account, the change command is switched off meanwhile.
bool Tfrm_hesapplani::SpeedButton3Click()
{
    if (currentKey() == 0) return false;
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    showRow();
    ChartAccount copy = ChartOfAccounts::copyOf(readPanel());
    m_pending = copy;
    m_editing = true;
    frame().ekraniac();
    Degistir1->setEnabled(false);
    showAccount(copy);
    messages().information(ChartOfAccounts::kCopied);
    return true;
}

// Code and name are taken from the panel as they stand, not from the dataset, and trimmed as
// readPanel does. The chart is not listed again afterwards.
bool Tfrm_hesapplani::HesapAdnaGreKoduDeitir1Click()
{
    if (!messages().question(ChartOfAccounts::kAskRewrite)) return false;
    const bool ran = runReportingErrors(messages(), [&] {
        ChartOfAccounts(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu)
            .rewriteCodeInLines(edt_hesapkodu->text().trimmed(), edt_hesapadi->toPlainText().trimmed());
    });
    if (ran) messages().information(ChartOfAccounts::kRewritten);
    return ran;
}

// The test of the lock must come first: on an unlocked frame btn_degistirClick would save the
// entry instead of opening it. The result is false when there is no current account or the user
// may not change it.
bool Tfrm_hesapplani::openForPickedValue()
{
    // The row goes into edit state, as a typed value puts it.
    return !frame().isLocked() || btn_degistirClick();
}

}  // namespace nor::ledger
