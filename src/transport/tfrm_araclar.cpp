/*
 * Shows the vehicle register as a list with pages of edit boxes, and lets the user add, change,
 * find and save vehicles. The constructor builds the pages from column names, so m_boxes holds one
 * box per column and carries values between screen and record, while VehicleBook reads and writes
 * the table. The record lock steers the window: while locked, a change of row refills the boxes
 * through rowChanged(); while unlocked, the pages accept input and the list is disabled. Pickers
 * write into the boxes through edit(), and only saveRecord() stores them, after which the list is
 * reopened at the saved key.
 */
#include "tfrm_araclar.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "jobperiphery.h"
#include "messages.h"
#include "requests/accountrequests.h"
#include "requests/transportrequests.h"
#include "transportpickers.h"
#include "windowcommand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

// Latin-1 is enough here because column names are plain ASCII; captions with Turkish letters go
// through fromUtf8() instead.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// Goes by the column's name: SIGORTATUTARI and MASRAFTOPLAMI give false, KILOMETRE gives true, and
// so does a text column like PLAKASI. page() and groupedPage() pass the opposite of the answer to
// m_boxes.add().
bool isCount(const QString& column)
{
    return !column.endsWith(QLatin1String("TUTARI")) && !column.endsWith(QLatin1String("DEGERI")) &&
           column != QLatin1String("MASRAFTOPLAMI");
}

}  // namespace

// Called while the base class is still being constructed, so it must not use any member of the
// window.
shell::ModuleWindowDefinition Tfrm_araclar::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = VehicleBook::kModule;
    d.windowKey = VehicleBook::kModule;
    d.caption = QStringLiteral("ARACLAR");
    d.texts.saveWhileLocked = QStringLiteral(
        " UYARI  ARAC BİLGİLERİ KİLİTLİ .... Arac Bilgileirnde Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR "
        "Tuşuna Basın ");
    d.texts.saved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ.");
    // The pick-list files of the program folder, edited from "İşlemler".
    for (const auto& [box, file, caption] :
         {std::tuple{"ARACPORTFOYTURU", "APORTTURU.txt", "Arac Portföy Türü"},
          std::tuple{"MARKASI", "AMARKA.txt", "Marka"}, std::tuple{"MODEL", "AMODEL.txt", "Model"},
          std::tuple{"RENK", "ARACRENGI.txt", "Renk"}, std::tuple{"TIPI", "ARACTIPI.txt", "Tipi"},
          std::tuple{"ARACCINSI", "ARACCINSI.txt", "Arac Cinsi"},
          std::tuple{"ARACHDURUMU", "AHUKUKD.txt", "Hukukı Durum"}})
        d.shared.append(
            shell::shared::pickList(QString::fromLatin1(box), QString::fromLatin1(file), QString::fromUtf8(caption))
                .inMenu(QStringLiteral("İşlemler"))
                .inGroup(QStringLiteral("Çoktan Secmeli  Düzenle")));
    // A double-click on the quick-entry type offers the types the register holds.
    d.shared.append(
        shell::shared::valuePicker(QStringLiteral("TIPI"), QStringLiteral("araclar"), QStringLiteral("TIPI")));
    d.shared.append(shell::shared::reporting().withRight(shell::kNoRight).inMenu(QStringLiteral("İşlemler")));
    d.shared.append(shell::shared::report().inMenu(QStringLiteral("İşlemler")));
    return d;
}

// The order of building matters: the quick-entry page comes first because the boxes of
// vehicleGroup() copy from it and newRecord() returns to tab 0. The signals that refill or lock
// the pages are connected last, when every widget they touch exists.
Tfrm_araclar::Tfrm_araclar(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent), m_session(session), m_boxes(VehicleBook::records())
{
    setObjectName(kWindowClass);
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab control takes the place of the frame's panel in its layout. The replaced panel still
    // exists as a child widget, so it has to be hidden as well.
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 1);

    QWidget* quick = page(
        QStringLiteral("Hızlı Giriş"),
        names({"ARACSAHIBICARIKOD", "ARACSAHIBICARIUNVAN", "SOFORCARIKOD", "SOFORCARIUNVAN", "PLAKASI", "TCKIMLIKNO",
               "EHLIYETNO", "VERILISTARIHI", "K1NO", "TEL", "CEPNO", "ADRESI", "ARACKIMEAIT", "TIPI"}));
    // saveRecord() passes the state of this box on to VehicleBook::save(), and newRecord() ticks
    // it again for each new vehicle.
    chk_soforkarti = new QCheckBox(QStringLiteral("Otomatik Şöför Cari Kartı Oluştur"), quick);
    chk_soforkarti->setObjectName(QStringLiteral("chk_soforkarti"));
    // The cast relies on page() giving its body a QHBoxLayout.
    static_cast<QHBoxLayout*>(quick->layout())->addWidget(chk_soforkarti, 0, Qt::AlignTop);
    auto* pickers = new QWidget(quick);
    auto* pickerColumn = new QVBoxLayout(pickers);
    for (const auto& [name, caption] :
         {std::pair{"btn_sahipara", "Arac Sahibi Arama"}, std::pair{"btn_soforara", "Şöför Arama"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), pickers);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps the Enter key in a box from pressing the picker button when the window acts as a
        // dialog.
        b->setAutoDefault(false);
        pickerColumn->addWidget(b);
        // The two buttons differ only by this flag, which the click handler captures by value.
        const bool owner = QLatin1String(name) == QLatin1String("btn_sahipara");
        connect(b, &QPushButton::clicked, this, [this, owner] { owner ? pickOwnerClick() : pickDriverClick(); });
    }
    pickerColumn->addStretch(1);
    static_cast<QHBoxLayout*>(quick->layout())->addWidget(pickers);
    const QList<QGroupBox*> groups =
        groupedPage(QStringLiteral("Genel Bilgiler"),
                    {{QStringLiteral("Ruhsat Bilgileri"),
                      names({"ARACCINSI", "MARKASI", "MODEL", "RENK", "IMALATTURU", "TESCILSIRANO", "TESCILTARIHI",
                             "MOTORNO", "SASINO", "KASATIPI", "RUHSATSERINO"})},
                     {QStringLiteral("Arac Bilgisi"), names({"ARACPORTFOYTURU", "ARACDURUMU"})}});
    // The last group is "Arac Bilgisi". Its copies look up boxes by column name, so the
    // quick-entry page must have been built already.
    vehicleGroup(groups.last());
    page(QStringLiteral("Teknik Bilgiler"),
         names({"SILINDIRHACMI", "BEYGIRGUCU", "YAKITTURU", "YAKIPTANKIHACMI", "FRENSISTEMI", "KILOMETRE",
                "LASTIKEBATI", "ARACAGIRLIGI", "VITESTURU", "ABS", "ASR", "HASARDURUMU"}));
    page(QStringLiteral("Ek Bilgiler"),
         names({"SMUAYENEBASTARIHI", "SMUAYENEBITTARIHI", "SIGORTABASTARIHI", "SIGORTABITTARIHI", "KASKOBASTARIHI",
                "KASKOBITTARIHI", "NOTERSATISTARIHI", "SIGORTATUTARI", "KASKOTUTARI", "ARACHDURUMU", "ARACHACIKLAMA",
                "KAYDIALAN", "ACIKLAMA", "MASRAFTOPLAMI", "SONBAKIMTARIHI", "SONBAKIMACIKLAMA", "GELECEKBAKIMTARIHI"}));
    for (const char* c : {"ARACSAHIBICARIKOD", "ARACSAHIBICARIUNVAN", "MASRAFTOPLAMI"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(c)))) e->setReadOnly(true);
    // A driver typed in: a vehicle whose owner is empty belongs to its driver (the code box looks at
    // the owner's code, the name box at the owner's title).
    const auto text = [this](const char* column) -> QLineEdit* {
        // The cast gives null when the column has no box or its box is not a line edit; the
        // callers below test for that.
        return qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(column)));
    };
    for (const auto& [driver, owner] :
         {std::pair{"SOFORCARIKOD", "ARACSAHIBICARIKOD"}, std::pair{"SOFORCARIUNVAN", "ARACSAHIBICARIUNVAN"}})
        if (QLineEdit* e = text(driver))
            connect(e, &QLineEdit::editingFinished, this, [this, text, owner] {
                // Each driver box tests only its own owner box, yet both code and title are then
                // copied. With an empty owner code, leaving the driver code "S01" puts "S01" into
                // the owner code and the driver's title into the owner title. A locked record, or
                // an owner box that already holds text, is left alone.
                QLineEdit* ownerBox = text(owner);
                if (m_boxes.filling() || isRecordLocked() || !ownerBox || !ownerBox->text().trimmed().isEmpty()) return;
                for (const auto& [from, to] : {std::pair{"SOFORCARIKOD", "ARACSAHIBICARIKOD"},
                                               std::pair{"SOFORCARIUNVAN", "ARACSAHIBICARIUNVAN"}})
                    if (text(from) && text(to)) text(to)->setText(text(from)->text().trimmed());
            });

    auto* warnings = new QWidget(this);
    auto* warningRow = new QHBoxLayout(warnings);
    warningRow->setContentsMargins(0, 0, 0, 0);
    const auto warning = [&](QLabel*& l, const char* name, const QString& text) {
        // The label is stored through the reference, so the member passed in is set here. It stays
        // hidden until showWarnings() finds its date due.
        l = new QLabel(text, warnings);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        l->hide();
        warningRow->addWidget(l);
    };
    warning(lbl_muayene, "lbl_muayene", VehicleBook::kInspection);
    warning(lbl_sigorta, "lbl_sigorta", VehicleBook::kInsurance);
    warning(lbl_kasko, "lbl_kasko", VehicleBook::kComprehensive);
    warningRow->addStretch(1);
    // Inserted at the top for now; the command bar is later inserted at 0 too and so ends up above
    // the warnings.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, warnings);

    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        // Sets the member and returns the same pointer, so that a button can be created and
        // connected in one expression.
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet  F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Kayit Sil   Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni Kayit  F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal   F3")),
            &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir/ Düzenle"),
                   QStringLiteral("Değiştir/ Düzenle  F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Arac Bul"), QStringLiteral("Arac Bul Ctrl+F")),
            &QPushButton::clicked, this, [this] { findRecord(); });
    linkWindow(button(btn_carikart, "btn_carikart", QStringLiteral("Cari Kartlar")),
               accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    linkWindow(button(btn_masraf, "btn_masraf", QStringLiteral("Masraf")), ExpenseListRequest::kWindowClass,
               [] { return shell::WindowRequest(ExpenseListRequest{}); });
    button(btn_mail, "btn_mail", QStringLiteral("Mail Gönder"), QStringLiteral("Mail Gönder"));
    JobPeriphery::addVehicleMail(*this);
    // "Ek Bilgiler" (Ctrl+Alt+E) brings the page of the dates, premiums and maintenance forward.
    connect(
        button(btn_ekbilgi, "btn_ekbilgi", QStringLiteral("Ek Bilgiler"), QStringLiteral("Ek Bilgiler  Ctrl+ Alt+E")),
        &QPushButton::clicked, this, [this] {
            // The page is found by its title, so reordering the tabs does no harm, but a changed
            // title must be changed here as well.
            for (int i = 0; i < PageControl1->count(); ++i)
                if (PageControl1->tabText(i) == QStringLiteral("Ek Bilgiler")) PageControl1->setCurrentIndex(i);
        });
    btn_ekbilgi->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    bar->addControl(addQuickMenuBox(bar));
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat  Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    Arama1->setText(QStringLiteral("Arac Arama"));
    // The frame's tools are this window's "İşlemler"; the calculator answers Ctrl+Alt+H.
    Diger1->setTitle(QStringLiteral("İşlemler"));
    HesapMakinesi1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    // The list on a page of its own.
    auto* listPages = new QTabWidget(this);
    listPages->setObjectName(QStringLiteral("PageControl2"));
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        // The swap must come before addTab(), which takes the grid out of this layout; afterwards
        // there would be no place left to replace.
        main->replaceWidget(grid, listPages);
        main->setStretchFactor(listPages, 1);
    }
    listPages->addTab(grid, QStringLiteral("A R A C L A R"));
    // The frame's own search command leads to the same findRecord() as the "Arac Bul" button.
    takeCommand(Arama1, [this] { findRecord(); });

    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
    // Sets the starting state directly instead of waiting for the first lockChanged signal.
    followLock(true);
}

Tfrm_araclar::~Tfrm_araclar() = default;

// Builds one scrolling tab with a titled box per group and returns the boxes in the order given,
// so that the caller can add to them.
QList<QGroupBox*> Tfrm_araclar::groupedPage(const QString& title, const QList<std::pair<QString, QStringList>>& groups)
{
    QList<QGroupBox*> made;
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    for (const auto& [caption, columns] : groups) {
        auto* group = new QGroupBox(caption, body);
        auto* forms = new QHBoxLayout(group);
        // Up to six columns stay in one form; more are split over two, the first taking the odd
        // one. The 11 licence columns give (11 + 1) / 2 = 6, so forms of 6 and 5. An empty group
        // gives 0, but then the loop with the modulo never runs.
        const int perColumn = columns.size() > 6 ? (columns.size() + 1) / 2 : columns.size();
        QFormLayout* form = nullptr;
        for (int i = 0; i < columns.size(); ++i) {
            if (i % perColumn == 0) {
                form = new QFormLayout;
                form->setVerticalSpacing(3);
                forms->addLayout(form, 1);
            }
            const QString& column = columns.at(i);
            const columns::TableColumn* c = VehicleBook::records().column(column);
            // A column unknown to the table's definition shows its raw name as caption.
            form->addRow(c ? c->caption : column,
                         m_boxes.add(group, column, VehicleBook::vocabulary(column), !isCount(column)));
        }
        // A group split in two gets twice the width of a single one.
        row->addWidget(group, columns.size() > 6 ? 2 : 1, Qt::AlignTop);
        made << group;
    }
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    // followLock() enables and disables the pages through this list. Disabling the content rather
    // than the tab control leaves the user free to switch tabs on a locked record.
    m_pages << scroll;
    return made;
}

// Adds a form in front of those groupedPage() made. Its boxes are not registered with m_boxes, so
// they are never read back on saving.
void Tfrm_araclar::vehicleGroup(QGroupBox* group)
{
    // The owner and the driver as the quick-entry page holds them, with the
    // same pickers, and the vehicle number; the boxes show, the pickers write.
    auto* form = new QFormLayout;
    form->setVerticalSpacing(3);
    const auto mirror = [&](const char* column) {
        auto* e = new QLineEdit(group);
        // The suffix keeps the copy's object name apart from a box named after the column itself.
        e->setObjectName(QString::fromLatin1(column) + QStringLiteral("_2"));
        e->setReadOnly(true);
        QWidget* source = m_boxes.box(QString::fromLatin1(column));
        if (auto* line = qobject_cast<QLineEdit*>(source)) {
            // The signal reports only later changes, so the present text is copied first. The link
            // runs one way, from the edit box to its read-only copy.
            e->setText(line->text());
            connect(line, &QLineEdit::textChanged, e, &QLineEdit::setText);
        } else if (auto* combo = qobject_cast<QComboBox*>(source)) {
            e->setText(combo->currentText());
            connect(combo, &QComboBox::currentTextChanged, e, &QLineEdit::setText);
        }
        return e;
    };
    const auto pickerRow = [&](const QString& caption, const char* code, const char* title, const char* name,
                               const QString& text, bool owner) {
        auto* line = new QHBoxLayout;
        QLineEdit* codeBox = mirror(code);
        QLineEdit* titleBox = mirror(title);
        // The minimum widths follow the font in use: room for 8 wide letters in the code and 16 in
        // the title.
        codeBox->setMinimumWidth(codeBox->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
        titleBox->setMinimumWidth(titleBox->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")));
        line->addWidget(codeBox, 1);
        line->addWidget(titleBox, 3);
        auto* b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, owner] { owner ? pickOwnerClick() : pickDriverClick(); });
        line->addWidget(b);
        form->addRow(caption, line);
    };
    pickerRow(QStringLiteral("Arac Sahibi"), "ARACSAHIBICARIKOD", "ARACSAHIBICARIUNVAN", "btn_cariara",
              QStringLiteral("Cari Arama"), true);
    pickerRow(QStringLiteral("Şöför Bilgisi"), "SOFORCARIKOD", "SOFORCARIUNVAN", "btn_soforara2",
              QStringLiteral("Şöför Arama"), false);
    // Filled by rowChanged() and newRecord() from the record's key, not by m_boxes.
    edt_aracno = new QLineEdit(group);
    edt_aracno->setObjectName(QStringLiteral("edt_aracno"));
    edt_aracno->setReadOnly(true);
    form->addRow(QStringLiteral("Arac No"), edt_aracno);
    if (auto* forms = qobject_cast<QHBoxLayout*>(group->layout())) forms->insertLayout(0, form, 2);
    // As wide as the licence group beside it.
    if (auto* row = qobject_cast<QBoxLayout*>(group->parentWidget()->layout())) row->setStretchFactor(group, 2);
}

// Builds one scrolling tab with its boxes spread over up to three forms, filled downwards, and
// returns the body so that the caller can add widgets to its row.
QWidget* Tfrm_araclar::page(const QString& title, const QStringList& columns)
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    // Division by three, rounded up: 14 columns give (14 + 2) / 3 = 5, so forms of 5, 5 and 4; 12
    // give 4 in each; 17 give 6, 6 and 5.
    const int perColumn = (columns.size() + 2) / 3;
    QFormLayout* form = nullptr;
    for (int i = 0; i < columns.size(); ++i) {
        if (i % perColumn == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(3);
            row->addLayout(form, 1);
        }
        const QString& column = columns.at(i);
        const columns::TableColumn* c = VehicleBook::records().column(column);
        form->addRow(c ? c->caption : column,
                     m_boxes.add(body, column, VehicleBook::vocabulary(column), !isCount(column)));
    }
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    m_pages << scroll;
    return body;
}

// Uses the same statement as the grid, so a report covers the same vehicles.
std::optional<columns::ListStatement> Tfrm_araclar::reportRows()
{
    return book().list();
}

// Made anew on each call, so it works with the rights as they are at that moment.
VehicleBook Tfrm_araclar::book() const
{
    return VehicleBook(m_session.db, m_session.ctx, rights());
}

void Tfrm_araclar::loadData()
{
    // A user refused the first special right ("H", not merely empty) works without "İşlemler".
    Diger1->menuAction()->setVisible(rights().flag(Right::OZELYETKI1) != QLatin1String("H"));
    openList();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Reopens the list, sets its captions and column order, and moves to the given vehicle when the
// key is above 0. loadData() passes no key, afterSave() the saved one. A database error is shown
// as a message and ends the work at that point.
void Tfrm_araclar::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            for (const columns::TableColumn& c : VehicleBook::records().columns()) model->setCaption(c.name, c.caption);
            // These captions differ from the table's own, so they have to be set after the loop
            // that applies the general ones.
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Arac No"));
            model->setCaption(QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("ŞOFÖR ADI"));
            model->setCaption(QStringLiteral("ARACKIMEAIT"), QStringLiteral("ARAÇ KİMİN"));
        }
        // The list shows the vehicle and its driver, in this order; the rest is on the pages.
        static const QStringList shown = names({"KAYITNO", "PLAKASI", "SOFORCARIUNVAN", "TCKIMLIKNO", "EHLIYETNO",
                                                "K1NO", "ARACKIMEAIT", "TEL", "CEPNO", "ADRESI", "TIPI"});
        // Places are filled from left to right. Each move shifts the sections after it, so a
        // field's visual position is looked up again right before its own move, and a field the
        // list lacks is skipped.
        QHeaderView* header = grid->horizontalHeader();
        for (int place = 0; place < shown.size(); ++place)
            if (const int logical = dataset().fieldIndex(shown.at(place)); logical >= 0)
                header->moveSection(header->visualIndex(logical), place);
        // The vehicle's type only to a user not refused the second special right.
        const bool typeShown = rights().flag(Right::OZELYETKI2) != QLatin1String("H");
        for (int logical = 0; logical < dataset().fieldCount(); ++logical) {
            const QString name = dataset().fieldInfo(logical).name;
            // Hidden fields stay in the dataset, from which rowChanged() fills the pages.
            grid->setColumnHidden(logical, !shown.contains(name) || (name == QLatin1String("TIPI") && !typeShown));
        }
        // Fills the pages explicitly, so they match the list even if opening it signalled no
        // change of row.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

// Copies the current row into the boxes, the number box, the title and the warnings. With no row,
// an empty record clears them all.
void Tfrm_araclar::rowChanged()
{
    // While a record is being edited the boxes hold unsaved input, which a refill would overwrite.
    if (!isRecordLocked()) return;
    RecordValues r = hasRecord() ? VehicleBook::records().fromDataset(dataset()) : RecordValues{};
    // The key is taken from KAYITNO here, because the number box below depends on it.
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
    edt_aracno->setText(r.key > 0 ? QString::number(r.key) : QString());
    setWindowTitle(QStringLiteral("ARACLAR [  ]     NORELSA       ŞİRKET : ") + m_session.ctx.aktifsirketkodu +
                   QStringLiteral("      PLAKASI : ") + r.text(QStringLiteral("PLAKASI")).trimmed() +
                   QStringLiteral("  -  ") + r.text(QStringLiteral("MARKASI")).trimmed() + QStringLiteral("  -  ") +
                   r.text(QStringLiteral("MODEL")).trimmed());
    showWarnings();
}

void Tfrm_araclar::showWarnings()
{
    bool ok = false;
    // Parameter 7 is the number of days handed to dueWarnings(). Text that is no whole number
    // counts as 0: " 15 " gives 15, while "" or "abc" gives 0.
    const int days = parameter(7).trimmed().toInt(&ok);
    // Works on the values in the boxes, so rowChanged() has to fill them first.
    const QStringList due = VehicleBook::dueWarnings(m_boxes.shown(), ok ? days : 0);
    lbl_muayene->setVisible(due.contains(VehicleBook::kInspection));
    lbl_sigorta->setVisible(due.contains(VehicleBook::kInsurance));
    lbl_kasko->setVisible(due.contains(VehicleBook::kComprehensive));
}

// Reads all boxes into a record, applies the change and writes the whole record back, so input
// typed earlier survives a picker. If the boxes cannot be read, nothing is changed and the result
// is false. Nothing is stored in the database here.
bool Tfrm_araclar::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

bool Tfrm_araclar::mayRun(Command command)
{
    switch (command) {
        case Command::New:
            return frame().require(Right::YENIKAYIT);
        case Command::Save:
            // Saving needs both rights, also for an existing vehicle. The second is asked for only
            // when the first is held.
            return frame().require(Right::KAYIT) && frame().require(Right::YENIKAYIT);
        case Command::Change:
            // The right to save is enough to change a record; has() tests it first, and require()
            // is reached only by users without it.
            if (rights().has(Right::KAYIT)) return true;
            return frame().require(Right::DEGISTIRME);
        case Command::Remove:
            return frame().require(Right::SILME);
    }
    return false;
}

RecordOutcome Tfrm_araclar::newRecord()
{
    // The record is built completely before any box is touched, so after an error the pages still
    // show the previous vehicle.
    RecordValues r;
    if (!runReportingErrors(messages(), [&] { r = book().newRecord(book().nextKey()); }))
        return RecordOutcome::nothing();
    m_boxes.fill(r);
    edt_aracno->setText(QString::number(r.key));
    chk_soforkarti->setChecked(true);
    // Back to the quick-entry page, where a new vehicle is typed in.
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

// Reads the boxes and leaves the writing to VehicleBook::save(). Unreadable input ends the attempt
// before anything is written.
RecordOutcome Tfrm_araclar::saveRecord(bool isNew)
{
    const std::optional<RecordValues> v = m_boxes.read(messages());
    if (!v) return RecordOutcome::nothing();
    const RecordOutcome outcome = book().save(*v, isNew, chk_soforkarti->isChecked());
    // A save can succeed and still have something to report. The notice is shown here as a warning
    // and then removed from the copy that is returned, which keeps the key for afterSave().
    if (outcome.done() && !outcome.notice.isEmpty()) messages().warning(outcome.notice);
    RecordOutcome shown = outcome;
    shown.notice.clear();
    return shown;
}

RecordOutcome Tfrm_araclar::removeRecord()
{
    // The register keeps its vehicles: the expenses and jobs refer to them by key.
    return RecordOutcome::nothing();
}

bool Tfrm_araclar::hasRecord()
{
    // The open test comes first, so a closed dataset is never asked whether it is empty.
    return dataset().isOpen() && !dataset().isEmpty();
}

void Tfrm_araclar::afterSave(const RecordOutcome& outcome)
{
    // The list is read again because a new vehicle is not in it yet; the key then brings the saved
    // one back as the current row.
    openList(outcome.key);
}

void Tfrm_araclar::afterCancel()
{
    // Puts the stored values back over the discarded input. rowChanged() does nothing on an
    // unlocked record, so the lock must be on again before this is called.
    rowChanged();
}

// Notes are attached to the current vehicle by table name and key; without a row there is nothing
// to attach them to.
std::optional<shell::NotesTarget> Tfrm_araclar::notesTarget()
{
    if (!hasRecord()) return std::nullopt;
    return shell::NotesTarget{
        dataset().value(QStringLiteral("KAYITNO")).toLongLong(), QStringLiteral("araclar"), {}, {}};
}

// Pages and list take turns: locked, the user can browse, search and start a new vehicle;
// unlocked, only the pages respond, so the current row cannot change under the input.
void Tfrm_araclar::followLock(bool locked)
{
    for (QWidget* p : m_pages) p->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ara}) b->setEnabled(locked);
    grid->setEnabled(locked);
}

// Returns true only when an account was chosen and written into the boxes; a locked record, a
// cancelled choice or unreadable boxes give false.
bool Tfrm_araclar::pickOwnerClick()
{
    if (isRecordLocked()) return false;
    std::optional<std::pair<QString, QString>> a;
    // When the pickAccount member is set, it answers in place of the dialog. It also hides the
    // function of the same name, which is why that one is called with its namespace.
    if (pickAccount) {
        a = pickAccount(QStringLiteral("Firma Adı Arama"));
    } else if (const auto card = accounts::pickAccount(m_session, messages(), this)) {
        a = std::pair{card->carikod, card->firmaAdi};
    }
    if (!a) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("ARACSAHIBICARIKOD"), a->first);
        r.set(QStringLiteral("ARACSAHIBICARIUNVAN"), a->second);
    });
}

// Works like pickOwnerClick(), but asks for accounts of the kind "ŞOFÖR" and may fill in the owner
// as well.
bool Tfrm_araclar::pickDriverClick()
{
    if (isRecordLocked()) return false;
    std::optional<std::pair<QString, QString>> a;
    if (pickAccount) {
        // The member receives only the caption; the account kind is passed to the dialog alone.
        a = pickAccount(QStringLiteral("Şoför Seciniz"));
    } else {
        accounts::AccountPickRequest request;
        request.caption = QStringLiteral("Şoför Seciniz");
        request.kayitturu = QStringLiteral("ŞOFÖR");
        if (const auto card = accounts::pickAccount(m_session, messages(), this, request))
            a = std::pair{card->carikod, card->firmaAdi};
    }
    if (!a) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("SOFORCARIKOD"), a->first);
        r.set(QStringLiteral("SOFORCARIUNVAN"), a->second);
        // A vehicle without owner belongs to its driver.
        if (r.text(QStringLiteral("ARACSAHIBICARIKOD")).trimmed().isEmpty()) {
            // Only the owner's code is tested, but code and title are replaced together so that
            // they name the same account. Picking driver "S01" makes "S01" the owner where the
            // code is blank; an owner "A07" stays.
            r.set(QStringLiteral("ARACSAHIBICARIKOD"), a->first);
            r.set(QStringLiteral("ARACSAHIBICARIUNVAN"), a->second);
        }
    });
}

bool Tfrm_araclar::findRecord()
{
    // Moving to another row while editing would part the boxes from the current row, so the search
    // works only on a locked record.
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    // When set, pickVehicle supplies the key in place of the dialog. No choice leaves the key
    // empty and the row where it is.
    if (pickVehicle) {
        key = pickVehicle();
    } else if (const auto row = pickVehicleRow(m_session, messages(), this)) {
        key = row->integer(QStringLiteral("KAYITNO"));
    }
    if (!key) return false;
    // A successful move reaches the pages through currentRowChanged and rowChanged(); false means
    // that the list does not hold the key.
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

}  // namespace nor::transport
