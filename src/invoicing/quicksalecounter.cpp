/*
 * Drives one quick sale through its cycle of new, saved, reopened and deleted on top of the shared
 * document frame. The overrides ask the sale for its problems, put a question to the user where
 * one is due, and send the writing step through run(), which turns a posting or database exception
 * into a shown message and false. start() has to hand over the sale first, since the steps use
 * m_sale without testing it.
 */
#include "quicksalecounter.h"

#include "dberror.h"
#include "invoicepostingerror.h"
#include "messages.h"

namespace nor::invoicing {
namespace {

shell::DocumentTexts counterTexts()
{
    shell::DocumentTexts t;
    t.lockedCaption = QStringLiteral("FATURA KİLİTLİ");
    t.openCaption = QStringLiteral("FATURAYI DÜZENLE");
    t.entryLocked = QuickSale::kLocked;
    t.saveWhileLocked = QuickSale::kLocked;
    t.deleteQuestion = QuickSale::kDeleteQuestion;
    t.closeNewQuestion = QuickSale::kCloseQuestion;
    // A sale taken back for change is posted again at the close, without a question.
    return t;
}

}  // namespace

QuickSaleCounter::QuickSaleCounter(Messages& messages) : DocumentFrame(messages, counterTexts()), m_messages(messages)
{}

QuickSaleCounter::~QuickSaleCounter() = default;

void QuickSaleCounter::start(std::unique_ptr<QuickSale> sale, const shell::Rights& rights)
{
    m_sale = std::move(sale);
    setRights(rights);
    m_sale->clear();
    showNone();
}

bool QuickSaleCounter::run(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const InvoicePostingError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

bool QuickSaleCounter::startNew()
{
    return run([this] { m_sale->newSale(); });
}

bool QuickSaleCounter::isNewDocument() const
{
    return m_sale->isNew();
}

bool QuickSaleCounter::saveEntry(SaveRoad road)
{
    const QStringList problems = m_sale->saveProblems(m_rights, false);
    // The problems are shown together, one per line, and before the save question, so the user is
    // not asked about a sale that cannot be posted.
    if (!problems.isEmpty()) return refuse(problems.join(QLatin1Char('\n')));
    // The second press of "Değiştir" and the close post without the question.
    if (road == SaveRoad::Save && !m_messages.question(QuickSale::kSaveQuestion)) return false;
    // m_balance changes only when post() returns; after an exception it keeps the balance of the
    // last posting that succeeded.
    return run([this] { m_balance = m_sale->post(); });
}

bool QuickSaleCounter::saveChange()
{
    if (const std::optional<QString> problem = m_sale->changeProblem(m_rights)) return refuse(*problem);
    return saveThrough(SaveRoad::Change);
}

bool QuickSaleCounter::startChange()
{
    if (const std::optional<QString> problem = m_sale->changeProblem(m_rights)) return refuse(*problem);
    if (!m_messages.question(QuickSale::kChangeQuestion)) return false;
    // If taking back the postings fails, touched() is not reached and the sale is not marked as
    // changed.
    if (!run([this] { m_sale->unpost(); })) return false;
    // Its postings are taken back: the sale is not as stored until it is posted again.
    touched();
    return true;
}

bool QuickSaleCounter::mayRemove() const
{
    return m_rights.has(shell::Right::SILME) || (m_rights.has(shell::Right::KAYIT) && m_sale->isNew());
}

bool QuickSaleCounter::removeStored()
{
    return run([this] { m_sale->remove(); });
}

bool QuickSaleCounter::abandonNew()
{
    return run([this] { m_sale->remove(); });
}

bool QuickSaleCounter::IptalClick()
{
    if (!hasDocument() || !m_sale->isNew()) return false;
    if (!m_messages.confirmLoss(QuickSale::kAbandonQuestion)) return false;
    if (!run([this] { m_sale->remove(); })) return false;
    showNone();
    return true;
}

bool QuickSaleCounter::show(qint64 key)
{
    bool found = false;
    // A failed read returns before the screen changes, while a key that is not found goes on and
    // empties it.
    if (!run([&] { found = m_sale->load(key); })) return false;
    if (found)
        showStored(m_sale->isNew());
    else
        showNone();
    return found;
}

}  // namespace nor::invoicing
