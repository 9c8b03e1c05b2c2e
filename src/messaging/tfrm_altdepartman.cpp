/*
 * Shows the contacts of one account in a grid and edits the selected one in the fields below it. A
 * row change in the dataset fills the editors through m_row, which remembers the record that the
 * typed values are laid over when saving. Saving and deleting go through m_book and then reopen
 * the list, so the grid shows what the database holds. Database work is wrapped in
 * runReportingErrors, whose false result stops the handler.
 */
#include "tfrm_altdepartman.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "logincontext.h"
#include "messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace nor::messaging {

using columns::RecordValues;

// Builds the widgets first, then connects them, and loads the list last, because reload fills the
// grid and the editors created here. The session and the message service are kept as references
// and must outlive the dialog.
Tfrm_altdepartman::Tfrm_altdepartman(shell::Session& session, Messages& messages, QString carikod, QString title,
                                     QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_carikod(std::move(carikod)),
      m_title(std::move(title)),
      m_book(session.db, session.ctx),
      m_editors(Contacts::records()),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("Tfrm_altdepartman"));
    setWindowTitle(QStringLiteral("Alt Departman - Çalışan"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral("Kaydet"));
    btn_yeni = button(this, "btn_yeni", QStringLiteral("Yeni"));
    btn_sil = button(this, "btn_sil", QStringLiteral("Sil"));
    btn_degistir = button(this, "btn_degistir", QStringLiteral("Değiştir"));
    btn_kapat = button(this, "btn_kapat", QStringLiteral("Kapat"));
    for (QPushButton* b : {btn_kaydet, btn_yeni, btn_sil, btn_degistir}) bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btn_kapat);
    layout->addLayout(bar);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMessages(&m_messages);
    layout->addWidget(DBGrid1, 1);

    auto* fields = new QHBoxLayout;
    auto* left = new QFormLayout;
    auto* middle = new QFormLayout;
    auto* right = new QFormLayout;
    fields->addLayout(left, 1);
    fields->addLayout(middle, 1);
    fields->addLayout(right, 1);
    ColumnEditors& e = m_editors;
    auto* account = new QHBoxLayout;
    // A null form layout is passed because these two editors are placed by hand, next to the pick
    // button. They are read-only for typing, so the code and the title change only together,
    // through btn_cariClick.
    QLineEdit* code = e.line(this, nullptr, "CARIKOD", {});
    code->setReadOnly(true);
    code->setMaximumWidth(110);
    QLineEdit* accountTitle = e.line(this, nullptr, "CARIUNVAN", {});
    accountTitle->setReadOnly(true);
    btn_cari = pickButton(this, "btn_cari", QStringLiteral("..."), QStringLiteral("Cari Arama"));
    account->addWidget(code);
    account->addWidget(accountTitle, 1);
    account->addWidget(btn_cari);
    left->addRow(QStringLiteral("Cari"), account);
    e.line(this, left, "ADISOYADI", QStringLiteral("Adı Soyadı"));
    e.combo(this, left, "GOREVI", QStringLiteral("Görevi"), Contacts::positions());
    e.line(this, left, "DEPARTMANADI", QStringLiteral("Departman Adı"));
    e.line(this, left, "BOLUM", QStringLiteral("Bolum"));
    e.line(this, left, "ACIKLAMA", QStringLiteral("Acıklama"));
    e.line(this, middle, "TEL1", QStringLiteral("Tel1"));
    e.line(this, middle, "DAHILI", QStringLiteral("Dahili"));
    e.line(this, middle, "TEL2", QStringLiteral("Tel2"));
    e.line(this, middle, "TEL3", QStringLiteral("Tel3"));
    e.line(this, middle, "CEPTEL", QStringLiteral("Ceptel"));
    e.line(this, middle, "OZELKOD1", QStringLiteral("Ozelkod1"));
    e.line(this, right, "OZELKOD2", QStringLiteral("Ozelkod2"));
    e.line(this, right, "EMAIL", QStringLiteral("Email 1"));
    e.line(this, right, "EMAIL2", QStringLiteral("Email 2"));
    e.line(this, right, "EVLILIKTARIHI", QStringLiteral("Evlilik"));
    e.line(this, right, "DOGUMTARIHI", QStringLiteral("Doğum Tarihi"));
    e.combo(this, right, "CALISMADURUMU", QStringLiteral("Calısma Durumu"),
            {QStringLiteral("CALISIYOR"), QStringLiteral("CALISMIYOR")});
    layout->addLayout(fields);

    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_cari, &QPushButton::clicked, this, [this] { btn_cariClick(); });
    // Each key presses its button, so keyboard and mouse take the same path and a disabled button
    // ignores its key.
    const struct {
        const char* keys;
        QPushButton* button;
    } shortcuts[] = {
        {"F5", btn_kaydet}, {"F2", btn_yeni}, {"Ctrl+Del", btn_sil}, {"F4", btn_degistir}, {"Ctrl+K", btn_kapat}};
    for (const auto& s : shortcuts)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(s.keys)), this), &QShortcut::activated, s.button,
                &QPushButton::click);
    // Moving to another row replaces what the editors show, including typed values that were not
    // saved.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int) { showCurrent(); });

    // Held as a replaceable function, so the account choice can be supplied without opening the
    // search window. The two names are the columns that btn_cariClick reads from the chosen card.
    pickAccount = [this] {
        return pickAccountValues(m_session, m_messages, this, {}, false, {"CARIKOD", "FIRMA_ADI"});
    };
    reload(0);
    resize(1050, 640);
}

// Defined here, where Dataset is a complete type, because the owning pointer needs that to delete
// it.
Tfrm_altdepartman::~Tfrm_altdepartman() = default;

// Reopens the list and selects the row with the given key; with 0, or when the key is no longer in
// the list, the first row is selected.
void Tfrm_altdepartman::reload(qint64 key)
{
    runReportingErrors(m_messages, [&] {
        // The grid is detached while the dataset is reopened, so it never draws from a half-loaded
        // one, and attached again once all rows are fetched.
        DBGrid1->setDataset(nullptr);
        // m_moved adds the contacts that were given to another account in this window, which the
        // account code alone would no longer find.
        m_book.list(m_carikod, m_moved).openIn(*m_list);
        m_list->fetchAll();
        DBGrid1->setDataset(m_list.get());
        DBGrid1->setVisibleColumns(Contacts::gridColumns());
        DBGrid1->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
        for (const columns::TableColumn& c : Contacts::records().columns()) DBGrid1->setCaption(c.name, c.caption);
        if (key == 0 || !m_list->locate(QStringLiteral("KAYITNO"), key)) m_list->first();
    });
    // Runs even when the load failed, so the editors then show an empty contact or the current row
    // instead of keeping stale values.
    showCurrent();
}

void Tfrm_altdepartman::showCurrent()
{
    // Without a row the editors are ready for a new contact of the window's account, just as after
    // btn_yeniClick.
    if (!m_list->isOpen() || m_list->isEmpty()) {
        show(m_book.newContact(m_carikod, m_title));
        return;
    }
    RecordValues r = Contacts::records().fromDataset(*m_list);
    // The key is not one of the edited columns, so it is copied separately; saving and deleting
    // identify the row by it.
    r.key = m_list->value(QStringLiteral("KAYITNO")).toLongLong();
    r.set(QStringLiteral("ADISOYADI"), r.text(QStringLiteral("ADISOYADI")).trimmed());
    show(r);
}

void Tfrm_altdepartman::show(const RecordValues& row)
{
    // m_row must change together with the editors. If it kept an older row, the next save would
    // lay the typed values over the wrong record.
    m_row = row;
    m_editors.fill(row);
}

// Reads the editors over m_row, saves, and reloads on the saved row. Each early return comes
// before reload, so the typed values stay in the fields for correction. The outcome's key is used
// from there on, because a new contact has no key until it is saved.
bool Tfrm_altdepartman::btn_kaydetClick()
{
    shell::RecordOutcome outcome;
    const std::optional<RecordValues> typed = m_editors.read(m_row, m_messages);
    if (!typed) return false;
    const RecordValues& contact = *typed;
    if (!runReportingErrors(m_messages, [&] { outcome = m_book.save(contact); })) return false;
    if (!outcome.done()) return false;
    // A contact moved to another account stays in the list until the window opens again.
    if (contact.text(QStringLiteral("CARIKOD")) != m_carikod && !m_moved.contains(outcome.key)) m_moved << outcome.key;
    reload(outcome.key);
    return true;
}

void Tfrm_altdepartman::btn_yeniClick()
{
    show(m_book.newContact(m_carikod, m_title));
    if (QWidget* w = m_editors.editor(QStringLiteral("ADISOYADI"))) w->setFocus();
}

bool Tfrm_altdepartman::btn_silClick()
{
    // The key is tested first, so an unsaved contact ends here without a question.
    if (m_row.key == 0 || !m_messages.confirmDelete(QStringLiteral("Bu kaydı silmek istiyormusunuz?"))) return false;
    shell::RecordOutcome outcome;
    if (!runReportingErrors(m_messages, [&] { outcome = m_book.remove(m_row.key); })) return false;
    // Reloads even when nothing was removed, since the row may have gone in the meantime, and does
    // so before the message appears.
    reload(0);
    if (outcome.done()) m_messages.information(outcome.message);
    return outcome.done();
}

// There is no separate edit mode: this only moves the focus to the name, and btn_kaydetClick
// writes the change.
void Tfrm_altdepartman::btn_degistirClick()
{
    if (QWidget* w = m_editors.editor(QStringLiteral("ADISOYADI"))) w->setFocus();
}

void Tfrm_altdepartman::btn_cariClick()
{
    if (!pickAccount) return;
    const auto card = pickAccount();
    if (!card) return;
    // Only the editors change here; the move takes effect on saving, where the new code is
    // compared with m_carikod. The card's FIRMA_ADI becomes the contact's CARIUNVAN.
    m_editors.setText(QStringLiteral("CARIKOD"), card->value(QStringLiteral("CARIKOD")));
    m_editors.setText(QStringLiteral("CARIUNVAN"), card->value(QStringLiteral("FIRMA_ADI")));
}

}  // namespace nor::messaging
