/*
 * Runs the attendance window: a clock-in box for readings, a form for entering or correcting one
 * row, a grid of rows and an import from a device database. Commands read the widgets and pass the
 * values to AttendanceBook or DeviceImport, then reopen the list so that the grid shows the
 * result. The record frame's lock governs the flow: while it is locked, moving in the grid fills
 * the form, and while a row is being edited the form belongs to the user and readings, table
 * copies and imports are refused. The dialogs are held in replaceable function members, which the
 * constructor fills with the real ones.
 */
#include "tfrm_personeltakip.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "displayformat.h"
#include "doubleclickaction.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "fieldkind.h"
#include "messages.h"
#include "personnelcards.h"
#include "personnelpicker.h"
#include "personnelrecords.h"
#include "picturefiles.h"
#include "requests/personnelrequests.h"
#include "sqltext.h"
#include "tfrm_farkliolan.h"
#include "transaction.h"
#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

// The columns that listOpened() shows as hours and minutes only. SURE is among them although it
// has no box in the form.
const char* const kTimes[] = {"GIRISSAATI", "CIKISSAATI", "SURE"};

}  // namespace

shell::ModuleWindowDefinition Tfrm_personeltakip::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("personeltakip");
    d.windowKey = QStringLiteral("personeltakip");
    d.caption = QStringLiteral("PERSONEL TAKIP");
    return d;
}

// The panels are built before the grid, and the menus last. The function members are set at the
// end, since nothing during construction calls them.
Tfrm_personeltakip::Tfrm_personeltakip(shell::Session& session, Messages& messages, QWidget* parent)
    : PersonnelRecordWindow(session, messages, windowDefinition(), attendanceRecords(), parent)
{
    setObjectName(QStringLiteral("frm_personeltakip"));
    buildPanels();
    addListGrid(true);
    QStringList visible;
    for (const char* c :
         {"KAYITNO", "PERSEONELKODU", "PERSONELADI", "TARIH", "GUN",      "GIRISSAATI", "CIKISSAATI",   "SURE", "DURUM",
          "SSAAT",   "SGUN",          "TOPLAMTUTAR", "GDAK",  "CDAK",     "SDAK",       "HAFTA",        "GUNU", "AYI",
          "YIL",     "DEPARTMAN",     "CALISMAYERI", "BOLUM", "ACIKLAMA", "CARIKODU",   "GUNLUKYEVMIYE"})
        visible << QString::fromLatin1(c);
    // Captions are set for all the table's columns, not just the visible ones, so a column
    // switched on later already has its heading.
    for (const columns::TableColumn& c : attendanceRecords().columns()) cxGrid1->setCaption(c.name, c.caption);
    cxGrid1->setVisibleColumns(visible);
    cxGrid1->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    cxGrid1->addFooterSummary(QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    // The grid can be used only while the record is locked. During an edit it is disabled, so the
    // user cannot move to another row underneath the unsaved values in the boxes.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { cxGrid1->setEnabled(locked); });
    buildMenus();

    now = [] { return QDateTime::currentDateTime(); };
    // Inside these lambdas session() and messages() need the explicit this->, because the
    // constructor's parameters of the same names hide the member functions.
    pickCard = [this]() -> std::optional<RecordValues> {
        const auto pick = pickPersonnel(this->session(), this->messages(), this);
        if (!pick) return std::nullopt;
        return pick->card;
    };
    // Accepts 0 to 366 days. Cancelling gives no value at all, which keeps it apart from an
    // entered 0.
    askDays = [this](const QString& title, int preset) -> std::optional<int> {
        bool ok = false;
        const int n = QInputDialog::getInt(this, title, QStringLiteral("Gün Sayısı"), preset, 0, 366, 1, &ok);
        if (!ok) return std::nullopt;
        return n;
    };
    chooseDatabase = [this] {
        // Only files of this computer are offered.
        QFileDialog dialog(this, QStringLiteral("Verinin Alınacağı Database"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(
            {QStringLiteral("Veritabanı (*.fdb *.gdb *.FDB *.GDB)"), QStringLiteral("Tüm Dosyalar (*)")});
        // Cancelling gives an empty string, which btn_databaseClick() takes as leaving the box
        // unchanged.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    pickValue = [this](const QString& column) {
        return shell::pickDistinctValue(this->session(), this->messages(), this, QStringLiteral("personeltakip"),
                                        column);
    };
    resize(1200, 820);
}

Tfrm_personeltakip::~Tfrm_personeltakip() = default;

void Tfrm_personeltakip::buildPanels()
{
    // The record cycle's buttons, each running its menu item; "Bul" takes the list.
    Arama1->setText(QStringLiteral("Bul"));
    // The handler tests cxGrid1 because the command is wired here, before the constructor adds the
    // grid.
    takeCommand(Arama1, [this] {
        if (cxGrid1) cxGrid1->setFocus();
    });
    QHBoxLayout* tools = addToolRow();
    for (const auto& [name, caption, hint, command] :
         {std::tuple{"btn_kaydet", "Kaydet", "Kaydet F5", Kaydet1}, std::tuple{"btn_yeni", "Yeni", "Yeni F2", Yeni1},
          std::tuple{"btn_sil", "Sil", "Sil Ctrl+Del", Sil1}, std::tuple{"btn_iptal", "İptal", "İptal F3", ptal1},
          std::tuple{"btn_degistir", "Değiştir", "Değiştir F4", Degistir1},
          std::tuple{"btn_bul", "Bul", "Kayıt Ara Ctrl+F", Arama1}}) {
        QPushButton* b = toolButton(tools, name, QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        QAction* run = command;
        connect(b, &QPushButton::clicked, run, &QAction::trigger);
    }
    tools->addStretch(1);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    // The clock-in box and the device import work in every state of the window.
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("PERSONEL\nKODU"), top);
    QFont big = caption->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    caption->setFont(big);
    topRow->addWidget(caption);
    Edit1 = new QLineEdit(top);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(big);
    Edit1->setMinimumWidth(220);
    Edit1->setPlaceholderText(QStringLiteral("Kodu okutun"));
    topRow->addWidget(Edit1);
    // A reading ends with Enter, which stays in the box for the next reading.
    Edit1->installEventFilter(this);
    img_resim = new QLabel(top);
    img_resim->setObjectName(QStringLiteral("img_resim"));
    img_resim->setFixedSize(90, 90);
    img_resim->setFrameShape(QFrame::Box);
    img_resim->setAlignment(Qt::AlignCenter);
    topRow->addWidget(img_resim);

    auto* shift = new QGroupBox(QStringLiteral("Mesai"), top);
    auto* shiftRow = new QHBoxLayout(shift);
    // A new window starts with a shift of 10 hours and no overtime. Every use of the shift reads
    // these two widgets again, so a change applies from the next reading, save or import on.
    edt_mesaisaati = new QLineEdit(QStringLiteral("10"), shift);
    edt_mesaisaati->setObjectName(QStringLiteral("edt_mesaisaati"));
    edt_mesaisaati->setMaximumWidth(40);
    shiftRow->addWidget(edt_mesaisaati);
    shiftRow->addWidget(new QLabel(QStringLiteral("Saattir."), shift));
    CheckBox3 = new QCheckBox(QStringLiteral("Fazla Mesai Yok"), shift);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setChecked(true);
    shiftRow->addWidget(CheckBox3);
    topRow->addWidget(shift);

    auto* device = new QGroupBox(QStringLiteral("Cihazdan Aktarma"), top);
    auto* deviceGrid = new QGridLayout(device);
    deviceGrid->addWidget(new QLabel(QStringLiteral("Verinin Alınacağı Database"), device), 0, 0);
    edt_database = new QLineEdit(device);
    edt_database->setObjectName(QStringLiteral("edt_database"));
    deviceGrid->addWidget(edt_database, 0, 1);
    btn_database = new QPushButton(QStringLiteral("..."), device);
    btn_database->setObjectName(QStringLiteral("btn_database"));
    btn_database->setMaximumWidth(30);
    deviceGrid->addWidget(btn_database, 0, 2);
    deviceGrid->addWidget(new QLabel(QStringLiteral("Tablo Adı"), device), 1, 0);
    edt_tabloadi = new QComboBox(device);
    edt_tabloadi->setObjectName(QStringLiteral("edt_tabloadi"));
    // The list holds the two table names DeviceImport defines, and the box is not editable, so the
    // import gets one of these two.
    edt_tabloadi->addItems({DeviceImport::kGircik, DeviceImport::kEvents});
    deviceGrid->addWidget(edt_tabloadi, 1, 1);
    btn_aktar = new QPushButton(QStringLiteral("AKTAR"), device);
    btn_aktar->setObjectName(QStringLiteral("btn_aktar"));
    deviceGrid->addWidget(btn_aktar, 1, 2);
    CheckBox1 = new QCheckBox(QStringLiteral("Tüm Eski Aktarılmışları Sil"), device);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    deviceGrid->addWidget(CheckBox1, 2, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("Aktarılmışları Tekrar Aktarma"), device);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    deviceGrid->addWidget(CheckBox2, 2, 1);
    topRow->addWidget(device, 1);
    connect(btn_database, &QPushButton::clicked, this, [this] { btn_databaseClick(); });
    connect(btn_aktar, &QPushButton::clicked, this, [this] { btn_aktarClick(); });
    // Inserting at the index of panel puts this row directly above the entry form.
    main->insertWidget(main->indexOf(panel), top);

    // The row being entered.
    auto* form = new QGridLayout(panel);
    // Adds one box to the form and, if pick is set, lets a double click on it open the list of
    // values for that column. In an editable combo box the inner line edit receives the mouse
    // events, so the double click has to be attached there and not to the combo box.
    const auto add = [this, form](int row, int column, const char* name, const QStringList& items = {},
                                  bool pick = false) {
        const QString c = QString::fromLatin1(name);
        QWidget* box = m_fields.add(form, row, column, c, items, !items.isEmpty());
        if (pick && box) {
            QWidget* target = box;
            if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
            new accounts::DoubleClickAction(target, [this, c] { valueDblClick(c); });
        }
        return box;
    };
    add(0, 0, "PERSEONELKODU");
    add(0, 1, "PERSONELADI");
    add(0, 2, "CARIKODU");
    btn_personelara = new QPushButton(QStringLiteral("..."), panel);
    btn_personelara->setObjectName(QStringLiteral("btn_personelara"));
    btn_personelara->setToolTip(QStringLiteral("Personel Ara"));
    btn_personelara->setMaximumWidth(30);
    form->addWidget(btn_personelara, 0, 6);
    connect(btn_personelara, &QPushButton::clicked, this, [this] { btn_personelaraClick(); });
    add(1, 0, "TARIH");
    add(1, 1, "GIRISSAATI");
    add(1, 2, "CIKISSAATI");
    add(2, 0, "DURUM",
        {AttendanceBook::kIn, AttendanceBook::kOut, AttendanceBook::kLeave, QStringLiteral("GELDİ"),
         QStringLiteral("GELMEDİ"), QStringLiteral("İZİNLİ")},
        true);
    add(2, 1, "ACIKLAMA", {}, true);
    add(2, 2, "GUNLUKYEVMIYE");
    add(3, 0, "CALISMAYERI", {}, true);
    add(3, 1, "DEPARTMAN", {}, true);
    add(3, 2, "BOLUM", {}, true);
    add(4, 0, "SSAAT");
    add(4, 1, "SGUN");
    add(4, 2, "TOPLAMTUTAR");
    // Hours and days worked are results of the settlement in exitLeft(), so the user can read them
    // but not type them. TOPLAMTUTAR stays open for typing, though the next settlement writes over
    // it.
    for (const char* c : {"SSAAT", "SGUN"})
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QString::fromLatin1(c)))) e->setReadOnly(true);
    for (const char* c : {"GIRISSAATI", "CIKISSAATI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_fields.field(QString::fromLatin1(c)))) {
            makeTypedBox(e, TypedBox::Time);
            // Leaving either time box settles the row again, so a corrected entry time counts as
            // much as a corrected exit time.
            connect(e, &QLineEdit::editingFinished, this, [this] { exitLeft(); });
        }
    grp_yer = new QGroupBox(QStringLiteral("Yer Bilgisi"), panel);
    auto* place = new QGridLayout(grp_yer);
    // The five boxes share one row, with i giving each its column from 0 to 4. ODANO is the one
    // without a value list on double click.
    for (int i = 0; const char* c : {"BLOK", "KAT", "ODA", "ODANO", "CINSIYET"}) {
        QWidget* box = m_fields.add(place, 0, i++, QString::fromLatin1(c));
        // Capturing c by value copies only the pointer, which stays valid because it points to a
        // string literal.
        if (QString::fromLatin1(c) != QLatin1String("ODANO") && box)
            new accounts::DoubleClickAction(box, [this, c] { valueDblClick(QString::fromLatin1(c)); });
    }
    form->addWidget(grp_yer, 5, 0, 1, 7);
    grp_yer->hide();
}

void Tfrm_personeltakip::buildMenus()
{
    QMenu* reports = new QMenu(QStringLiteral("Raporlar"), menuBar);
    QAction* report = reports->addAction(QStringLiteral("Personel Raporları"));
    linkWindow(report, AttendanceReportRequest::kWindowClass,
               [] { return shell::WindowRequest(AttendanceReportRequest{}); });
    QAction* excel = reports->addAction(QStringLiteral("Excele Aktar"));
    connect(excel, &QAction::triggered, this, [this] {
        ExportDialog::saveAsWorkbook(
            this, messages(), [this] { return ExportTable::fromDataset(dataset(), nullptr); }, windowTitle());
    });
    // Both menus are inserted before Kapat1, which therefore stays behind them, with the reports
    // ahead of the tools.
    menuBar->insertMenu(Kapat1, reports);
    QMenu* tools = new QMenu(QStringLiteral("İşlemler"), menuBar);
    connect(tools->addAction(QStringLiteral("Aylık Tablo Oluştur")), &QAction::triggered, this,
            [this] { tabloOlustur(false); });
    connect(tools->addAction(QStringLiteral("İzin Tablosu Oluştur")), &QAction::triggered, this,
            [this] { tabloOlustur(true); });
    connect(tools->addAction(QStringLiteral("Tablo Özelliklerini  Ac")), &QAction::triggered, this,
            [this] { openTableTools(*cxGrid1); });
    connect(tools->addAction(QStringLiteral("Yer Bilgisi Göster")), &QAction::triggered, this,
            [this] { YerBilgisiGoster1Click(); });
    menuBar->insertMenu(Kapat1, tools);
}

// Builds a new AttendanceBook for each use on the session's default transaction, so the window
// keeps no book between commands.
AttendanceBook Tfrm_personeltakip::book()
{
    return AttendanceBook(session().db, session().db.defaultTransaction(), session().ctx);
}

// Used where a command cannot go on without a valid shift: the warning and the focus are dealt
// with here, so a caller that gets no value simply stops. exitLeft() calls hoursOf() itself,
// because it must stay silent.
std::optional<ShiftRules> Tfrm_personeltakip::shiftRules()
{
    const std::optional<int> hours = ShiftRules::hoursOf(edt_mesaisaati->text());
    if (!hours) {
        messages().warning(ShiftRules::kBadShift);
        edt_mesaisaati->setFocus();
        return std::nullopt;
    }
    return ShiftRules{*hours, CheckBox3->isChecked()};
}

bool Tfrm_personeltakip::mayRun(Command)
{
    return true;
}

void Tfrm_personeltakip::loadData()
{
    open(book().list());
}

// The formats are set again for every list that is opened. With a key above 0 the remaining rows
// are read at once, since a row not yet fetched could not be found; with no key the list can go on
// loading in parts.
void Tfrm_personeltakip::listOpened(qint64 key)
{
    for (const char* c : kTimes) dataset().setDisplayFormat(QString::fromLatin1(c), QStringLiteral("hh:mm"));
    // The row to stand on may lie past the first rows read.
    if (key > 0) dataset().fetchAll();
}

// Fills all boxes first and then overwrites the two time boxes, whose fields hold a full date and
// time. A stored entry of 08:05 on some day appears as 08:05 alone, and a missing time leaves the
// box empty.
void Tfrm_personeltakip::show(const RecordValues& row)
{
    m_fields.fill(row);
    for (const char* c : {"GIRISSAATI", "CIKISSAATI"}) {
        const QVariant v = row.values.value(QString::fromLatin1(c));
        m_fields.setText(QString::fromLatin1(c),
                         v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("HH:mm")));
    }
}

// Does nothing during an edit, because filling the boxes then would throw away what the user has
// typed.
void Tfrm_personeltakip::rowChanged()
{
    if (!isRecordLocked()) return;
    const RecordValues row = attendanceRecords().fromDataset(dataset());
    show(row);
    showPicture(row.text(QStringLiteral("PERSEONELKODU")));
}

// Starts from the placeholder and replaces it only if a card is found for the number. A blank
// number, an unknown one and a database error therefore all end with the placeholder, and a
// missing photo never interrupts a reading.
void Tfrm_personeltakip::showPicture(const QString& personnelCode)
{
    const shell::PictureFiles files(session().ctx.programyolu);
    QString file = files.placeholder();
    if (!personnelCode.trimmed().isEmpty()) {
        try {
            // The person's card picture, named by the card's number.
            const auto card = PersonnelCards(session().db, session().db.defaultTransaction(), session().ctx, {})
                                  .byCode(personnelCode);
            // The file name is built from the card's key, not from the personnel number that was
            // read, which is why the card has to be looked up first.
            if (card)
                file = files.shown(
                    files.file(PersonnelCards::kPicturePrefix, QString::number(card->key), QStringLiteral(".jpg")));
        } catch (const DbError&) {
            // A picture that cannot be found is passed over.
        }
    }
    showPictureFile(img_resim, file, QStringLiteral("Fotoğraf"));
}

// Lays the boxes over a base row, so columns without a box keep their values when the row is
// saved. For a new record the base is m_new; otherwise it is the dataset's current row. The
// const_cast is needed because dataset() is not const.
RecordValues Tfrm_personeltakip::shownRow() const
{
    if (isNewRecord()) return m_fields.read(m_new);
    RecordValues base = attendanceRecords().fromDataset(const_cast<Tfrm_personeltakip*>(this)->dataset());
    // The boxes hold what the user sees; the row keeps what they do not show.
    return m_fields.read(base);
}

// Recalculates the row from the times in the boxes and writes back only the status, hours, days
// and total, leaving the other boxes as the user typed them. An invalid shift is passed over
// without a warning here, since this runs on a mere change of focus; saving reports it.
void Tfrm_personeltakip::exitLeft()
{
    if (isRecordLocked()) return;
    RecordValues row = shownRow();
    const std::optional<int> hours = ShiftRules::hoursOf(edt_mesaisaati->text());
    if (!hours) return;
    if (AttendanceBook::settle(row, ShiftRules{*hours, CheckBox3->isChecked()}).done()) {
        for (const char* c : {"DURUM", "SSAAT", "SGUN", "TOPLAMTUTAR"}) {
            const QString column = QString::fromLatin1(c);
            const QVariant v = row.values.value(column);
            // Doubles go through the column's display format, so a calculated total looks the same
            // as one loaded from the table. Other types are shown as plain text.
            m_fields.setText(column,
                             v.typeId() == QMetaType::Double ? displayformat::formatField(column, v) : v.toString());
        }
    }
}

RecordOutcome Tfrm_personeltakip::newRecord()
{
    // m_new has to be set before anything reads the form, because shownRow() uses it as the base
    // of a new row. It keeps the values for which the form has no box.
    m_new = book().newRow(now());
    show(m_new);
    showPicture({});
    // The person first; without one the row waits for what the user types.
    btn_personelaraClick();
    return RecordOutcome::ok();
}

// A bad shift gives the outcome "nothing" and not an error, because shiftRules() has already told
// the user. The book then receives the merged row and settles it by the same shift rules the form
// shows.
RecordOutcome Tfrm_personeltakip::saveRecord(bool isNew)
{
    const std::optional<ShiftRules> shift = shiftRules();
    if (!shift) return RecordOutcome::nothing();
    return book().save(shownRow(), isNew, *shift);
}

// Both the main Enter key and the keypad's are taken as the end of a reading. Returning true
// consumes the key, so it triggers nothing else in the window; all other events go on to the base
// class.
bool Tfrm_personeltakip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// Trims the reading, lets the book decide whether it is an entry or an exit, and shows the result
// in the status bar. A blank reading, an open edit or a bad shift returns an outcome on which
// clockIn() was never called. A database error also returns early, leaving the grid as it was.
ClockInOutcome Tfrm_personeltakip::Edit1Enter()
{
    ClockInOutcome out;
    const QString code = Edit1->text().trimmed();
    if (code.isEmpty()) return out;
    // A reading ends by reopening the list, which would pull the current row away from an
    // unfinished edit, so the user has to save or cancel first.
    if (!isRecordLocked()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return out;
    }
    const std::optional<ShiftRules> shift = shiftRules();
    if (!shift) return out;
    try {
        out = book().clockIn(code, now(), *shift);
    } catch (const DbError& e) {
        messages().error(e.message());
        return out;
    }
    // Entered and Left read out.card without testing it, so clockIn() must supply the card with
    // both kinds. Normal readings report in the status bar and need no click, which lets the next
    // person read in at once; only a refusal opens a message.
    switch (out.kind) {
        case ClockInOutcome::Kind::Entered:
            statusBar->showMessage(QStringLiteral("GİRİŞ KAYDEDİLDİ : ") + out.card->text(QStringLiteral("ADSOYAD")));
            break;
        case ClockInOutcome::Kind::Left:
            statusBar->showMessage(QStringLiteral("ÇIKIŞ KAYDEDİLDİ : ") + out.card->text(QStringLiteral("ADSOYAD")));
            break;
        case ClockInOutcome::Kind::NoCard:
            statusBar->showMessage(QStringLiteral("Bu Koda Ait Personel Kartı Yok : ") + code);
            break;
        case ClockInOutcome::Kind::Refused:
            messages().warning(out.message);
            break;
        case ClockInOutcome::Kind::Nothing:
            break;
    }
    // The grid shows that person's days; the next reading replaces the box's text.
    open(book().ofPerson(out.card ? out.card->text(QStringLiteral("UYENO")) : code), out.key);
    if (out.card) showPicture(out.card->text(QStringLiteral("UYENO")));
    Edit1->selectAll();
    Edit1->setFocus();
    return out;
}

// Works only while a row is being edited and does nothing when the picker is cancelled.
void Tfrm_personeltakip::btn_personelaraClick()
{
    if (isRecordLocked() || !pickCard) return;
    const std::optional<RecordValues> card = pickCard();
    if (!card) return;
    // The card is taken into an empty row, so the loop touches only the columns takeCard() filled.
    // Date, times and anything else already typed stay in their boxes.
    RecordValues row;
    AttendanceBook::takeCard(row, *card);
    for (auto it = row.values.cbegin(); it != row.values.cend(); ++it) {
        const QVariant v = it.value();
        m_fields.setText(it.key(),
                         v.typeId() == QMetaType::Double ? displayformat::formatField(it.key(), v) : v.toString());
    }
    showPicture(card->text(QStringLiteral("UYENO")));
}

// Copies the current row over a number of days, as a month's attendance or as a leave, and returns
// true only if the rows were made. The number box starts at 30 for the month and at 7 for a leave.
bool Tfrm_personeltakip::tabloOlustur(bool leave)
{
    if (!isRecordLocked()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    if (!hasRecord() || !askDays) return false;
    const std::optional<int> days = askDays(QStringLiteral("Toplam Gün Sayısını Giriniz"), leave ? 7 : 30);
    if (!days) return false;
    // Read before the copy, so that the reopened list can return to the row the copies were made
    // from.
    const qint64 key = attendanceRecords().fromDataset(dataset()).key;
    try {
        const RecordOutcome made = book().copyDays(key, *days, leave, now().time());
        if (!made.done()) return report(made);
        // Here made.key is shown as the number of rows created, not as the key of a row: a value
        // of 30 reads as 30 records.
        statusBar->showMessage(QStringLiteral("%1 Kayıt Oluşturuldu.").arg(made.key));
        // Reopens m_list and not the full list, so a grid narrowed to one person by a reading
        // stays on that person.
        open(m_list, key);
        return true;
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

void Tfrm_personeltakip::btn_databaseClick()
{
    if (!chooseDatabase) return;
    const QString file = chooseDatabase();
    if (!file.isEmpty()) edt_database->setText(file);
}

// The question comes before the shift is checked, so a bad shift ends the import even after a yes.
// In each of these early returns the outcome is left as constructed, and the device database is
// not touched.
DeviceImportOutcome Tfrm_personeltakip::btn_aktarClick()
{
    DeviceImportOutcome out;
    if (!isRecordLocked()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return out;
    }
    if (!messages().question(DeviceImport::kQuestion)) return out;
    const std::optional<ShiftRules> shift = shiftRules();
    if (!shift) return out;
    DeviceImportOptions options;
    // The path is passed on as it stands in the box, typed or chosen. An outcome that is not done
    // is shown as a warning.
    options.database = edt_database->text();
    options.table = edt_tabloadi->currentText().trimmed();
    options.deleteImported = CheckBox1->isChecked();
    options.skipImported = CheckBox2->isChecked();
    options.shift = *shift;
    // The device's database is signed on to with the program's own account
    // from its settings; no password is kept here.
    out = DeviceImport(session().db, session().db.defaultTransaction(), session().ctx, session().db.params())
              .run(options);
    if (out.done)
        messages().information(out.message);
    else
        messages().warning(out.message);
    // Only a finished import reopens the list, and it opens the full one, because the imported
    // rows may belong to anyone.
    if (out.done) open(book().list());
    return out;
}

// Shows the place boxes for the rest of the window's life; no command here hides them again. Their
// values are filled and saved with the row even while the group is hidden.
void Tfrm_personeltakip::YerBilgisiGoster1Click()
{
    grp_yer->show();
}

}  // namespace nor::personnel
