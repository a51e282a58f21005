/*
 * Runs the feedback window: three pages (rating, bug report, other) sit in a stacked widget whose
 * page follows a tab bar, and each page sends its fields as one request to the configured feedback
 * service. Page enum values 0 to 2 index the pages, the tabs, the send buttons in m_send and the
 * in-flight flags in m_sending alike. A 100 ms timer keeps re-running updateSendButtons, so each
 * button is enabled only while a service is set, its page holds a message and nothing from that
 * page is in flight. SendFeedback builds the request, hands it to the HTTP client and, once the
 * reply has finished, sent() clears the page on success or keeps it for another try.
 */
#include "frmFeedback.h"

#include "HttpClient.h"
#include "OnlineSettings.h"
#include "OsName.h"
#include "core/AppEnvironment.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kIntro = QStringLiteral(
    "Please use this forms to send us your rating of Quillmark, detected bugs (id any) and suggestions for "
    "improvements. Your opinions are our main inspiration during this product's development. We also claim to your "
    "understanding that we are not able to respond individually to every message.");
const QString kThanks = QStringLiteral(
    "The message was sent.  Thank you for your time - we'll take advantage of your opinion to improve this product. "
    "We claim to your understanding, that we are not able to respond individually to every message.");
const QString kNoService = QStringLiteral("No feedback service is configured, so messages cannot be sent.");

// Item 0 is the placeholder. hasMessage treats any index above 0 as a choice, and ratingFeedback
// receives the raw index, 0 to 5.
QComboBox *ratingList(QWidget *parent, const char *name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems({QStringLiteral("- Select one - "), QStringLiteral("Excelent"), QStringLiteral("Good"),
                    QStringLiteral("Average"), QStringLiteral("Not very good"), QStringLiteral("Terrible!")});
    list->setCurrentIndex(0);
    return list;
}

// The if constexpr limits the multi-line settings to QPlainTextEdit. With setTabChangesFocus, Tab
// moves on to the next field instead of typing a tab into the message.
template <typename Edit>
Edit *namedEdit(QWidget *parent, const char *name)
{
    auto *edit = new Edit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_same_v<Edit, QPlainTextEdit>) {
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(80);
    }
    return edit;
}

// setBuddy ties the label to its field, so the label's shortcut, when it has one, moves focus into
// that field.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// m_serviceBase is worked out once, here in the initializer list. When it is empty, the warning
// note shows and every send button stays disabled for the life of the window.
frmFeedback::frmFeedback(AppEnvironment &environment, HttpClient &client, QString installationId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_environment(environment), m_client(client), m_installationId(std::move(installationId)),
      m_serviceBase(serviceBaseUrl(OnlineSettings::serviceBaseAddress(environment.settings())))
{
    setObjectName(QStringLiteral("frmFeedback"));
    setWindowTitle(QStringLiteral("Feedback"));

    auto *intro = new QLabel(kIntro, this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);

    m_serviceNote = new QLabel(kNoService, this);
    m_serviceNote->setObjectName(QStringLiteral("lblNoService"));
    m_serviceNote->setWordWrap(true);
    m_serviceNote->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    // The note shows only when no usable base address was configured.
    m_serviceNote->setVisible(m_serviceBase.isEmpty());

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStripFeedback"));
    m_tabs->addTab(QStringLiteral("&Rate this program!"));
    m_tabs->addTab(QStringLiteral("&Bug report"));
    m_tabs->addTab(QStringLiteral("&Other feedback"));
    m_tabs->setExpanding(false);

    m_frames = new QStackedWidget(this);
    m_frames->setObjectName(QStringLiteral("Frames"));
    m_frames->setFrameShape(QFrame::StyledPanel);
    // The order of these three adds must match the Page enum and the tab order, because
    // ShowFeedbackFrame maps tab n to frame n. Each build call also fills m_send for its page, and
    // updateSendButtons needs that before it first runs.
    m_frames->addWidget(buildRatingPage());
    m_frames->addWidget(buildBugPage());
    m_frames->addWidget(buildOtherPage());

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off, focusing this button does not make it the default button, so Enter in
    // a field does not close the window.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_serviceNote);
    layout->addSpacing(6);
    auto *pages = new QVBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(m_tabs);
    pages->addWidget(m_frames, 1);
    layout->addLayout(pages, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    intro->setMinimumWidth(520);
    // The window opens at least 580 by 600, or larger when the layout needs more room.
    resize(sizeHint().expandedTo(QSize(580, 600)));

    // Tab indices 0 to 2 become frame numbers 2 to 4, the numbers in the page object names and the
    // range ShowFeedbackFrame accepts.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { ShowFeedbackFrame(tab + 2); });

    // The timer polls instead of listening to each field's change signal, so edits in any field,
    // list or page re-enable its button within 100 ms.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmFeedback::updateSendButtons);
    m_timer->start();

    // Load: both lists on their first item, then the rating page.
    m_userInterface->setCurrentIndex(0);
    m_postwright->setCurrentIndex(0);
    m_tabs->setCurrentIndex(0);
    // Adding the first tab already made it current, so setCurrentIndex(0) emits no currentChanged.
    // This explicit call is what puts the rating page in front.
    ShowFeedbackFrame(2);
    // Sets the buttons at once rather than waiting for the first timer tick.
    updateSendButtons();
}

// kind is captured by value, so each button sends its own page. The button is also stored in
// m_send[kind] so updateSendButtons and sent() can reach it later.
QPushButton *frmFeedback::sendButton(QWidget *page, const char *name, Page kind)
{
    auto *button = new QPushButton(QStringLiteral("Send it."), page);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, kind] { SendFeedback(kind); });
    m_send[kind] = button;
    return button;
}

QWidget *frmFeedback::buildRatingPage()
{
    auto *page = new QWidget;
    // Pages are named by frame number (2 to 4), not by their stack index (0 to 2).
    page->setObjectName(QStringLiteral("Frames(2)"));

    auto *appraise = new QGroupBox(QStringLiteral("1) Please appraise this version..."), page);
    m_userInterface = ratingList(appraise, "comboFeedbackUserInterface");
    m_postwright = ratingList(appraise, "comboFeedbackPostwright");
    auto *lists = new QFormLayout(appraise);
    lists->addRow(buddyLabel(QStringLiteral("User interface:"), m_userInterface, appraise), m_userInterface);
    lists->addRow(buddyLabel(QStringLiteral("Postwright:"), m_postwright, appraise), m_postwright);

    auto *describe = new QGroupBox(QStringLiteral("2) ...and describe your impressions and recommendations here:"), page);
    m_rating1 = namedEdit<QLineEdit>(describe, "txtFeedbackRating1");
    m_rating2 = namedEdit<QLineEdit>(describe, "txtFeedbackRating2");
    m_rating3 = namedEdit<QPlainTextEdit>(describe, "txtFeedbackRating3");
    auto *texts = new QVBoxLayout(describe);
    texts->addWidget(buddyLabel(QStringLiteral("What Quillmark feature is the best for you?"), m_rating1, describe));
    texts->addWidget(m_rating1);
    texts->addWidget(buddyLabel(QStringLiteral("What Quillmark feature is the worst for you?"), m_rating2, describe));
    texts->addWidget(m_rating2);
    texts->addWidget(buddyLabel(QStringLiteral("What Quillmark feature(s) are you missing?"), m_rating3, describe));
    texts->addWidget(m_rating3, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(appraise);
    layout->addWidget(describe, 1);
    layout->addWidget(sendButton(page, "btnFeedbackRatingSend", Rating), 0, Qt::AlignRight);
    return page;
}

QWidget *frmFeedback::buildBugPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Frames(3)"));
    auto *frame =
        new QGroupBox(QStringLiteral("In case of troubles related to this software product please use this form:"), page);
    m_bugEmail = namedEdit<QLineEdit>(frame, "txtFeedbackBugEmail");
    m_bugMessage = namedEdit<QPlainTextEdit>(frame, "txtFeedbackBugMessage");
    auto *fields = new QVBoxLayout(frame);
    fields->addWidget(buddyLabel(QStringLiteral("Your e-mail (optional):"), m_bugEmail, frame));
    fields->addWidget(m_bugEmail);
    fields->addWidget(buddyLabel(QStringLiteral("Bug description:"), m_bugMessage, frame));
    fields->addWidget(m_bugMessage, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addWidget(sendButton(page, "btnFeedbackBugSend", Bug), 0, Qt::AlignRight);
    return page;
}

QWidget *frmFeedback::buildOtherPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Frames(4)"));
    auto *frame = new QGroupBox(QStringLiteral("We welcome your opinions, remarks or ideas!"), page);
    m_otherEmail = namedEdit<QLineEdit>(frame, "txtFeedbackOtherEmail");
    m_otherMessage = namedEdit<QPlainTextEdit>(frame, "txtFeedbackOtherMessage");
    auto *fields = new QVBoxLayout(frame);
    fields->addWidget(buddyLabel(QStringLiteral("Your e-mail (optional):"), m_otherEmail, frame));
    fields->addWidget(m_otherEmail);
    fields->addWidget(buddyLabel(QStringLiteral("Your message:"), m_otherMessage, frame));
    fields->addWidget(m_otherMessage, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addWidget(sendButton(page, "btnFeedbackOtherSend", Other), 0, Qt::AlignRight);
    return page;
}

// Numbers outside 2 to 4 are ignored. For example, 3 shows stack page 1, the bug report. The tab
// is set only when it differs, so a call that came from currentChanged does not set the same tab
// again; a call from outside changes the tab once, which calls back here with the same number and
// stops.
void frmFeedback::ShowFeedbackFrame(int index)
{
    if (index < 2 || index > 4)
        return;
    m_frames->setCurrentIndex(index - 2);
    if (m_tabs->currentIndex() != index - 2)
        m_tabs->setCurrentIndex(index - 2);
}

// For the bug and other pages, an e-mail address alone does not count as a message. The rating
// page counts any text or either list moved off its placeholder.
bool frmFeedback::hasMessage(Page page) const
{
    switch (page) {
    case Rating:
        return !m_rating1->text().isEmpty() || !m_rating2->text().isEmpty() || !m_rating3->toPlainText().isEmpty()
            || m_userInterface->currentIndex() > 0 || m_postwright->currentIndex() > 0;
    case Bug: return !m_bugMessage->toPlainText().isEmpty();
    case Other: return !m_otherMessage->toPlainText().isEmpty();
    }
    return false;
}

void frmFeedback::updateSendButtons()
{
    // Each page is judged on its own, so one page can be sending while another page's button stays
    // enabled.
    for (Page page : {Rating, Bug, Other})
        m_send[page]->setEnabled(!m_serviceBase.isEmpty() && !m_sending[page] && hasMessage(page));
}

// Reads the current contents of the page's fields and turns them into query items for that page;
// the final return covers a value outside the enum.
QueryItems frmFeedback::message(Page page) const
{
    switch (page) {
    case Rating:
        return ratingFeedback(m_rating1->text(), m_rating2->text(), m_rating3->toPlainText(),
                              m_userInterface->currentIndex(), m_postwright->currentIndex());
    case Bug: return bugFeedback(m_bugEmail->text(), m_bugMessage->toPlainText());
    case Other: return otherFeedback(m_otherEmail->text(), m_otherMessage->toPlainText());
    }
    return {};
}

// The guard stops a second send from the same page while one is in flight, and any send when no
// service is set.
void frmFeedback::SendFeedback(Page page)
{
    if (m_sending[page] || m_serviceBase.isEmpty())
        return;
    const QUrl request =
        feedbackRequestUrl(m_serviceBase, m_installationId, GetOSName(), programVersion(), message(page));
    // The flag is raised and the buttons are refreshed before the download starts, so the button
    // is disabled at once instead of up to 100 ms later.
    m_sending[page] = true;
    m_send[page]->setText(QStringLiteral("Sending..."));
    updateSendButtons();
    DownloadJob *job = m_client.DownloadURL(request, this);
    // Queued: the message boxes run after the reply is done with.
    connect(job, &DownloadJob::finished, this, [this, page](const DownloadResult &result) { sent(page, result); },
            Qt::QueuedConnection);
}

// The flag is lowered and the label restored before any message box. On success the page is
// cleared first, so updateSendButtons finds it empty and leaves its button disabled.
void frmFeedback::sent(Page page, const DownloadResult &result)
{
    m_sending[page] = false;
    m_send[page]->setText(QStringLiteral("Send it."));
    if (result.ok) {
        clearPage(page);
        updateSendButtons();
        m_environment.prompts().message(kThanks, QStringLiteral("Thank you!"), Prompts::Icon::Information);
        return;
    }
    // On failure the fields are untouched, so the button is enabled again right away and
    // result.error goes into the warning text.
    updateSendButtons();
    m_environment.prompts().message(
        QStringLiteral("The message could not be sent: %1\n\nYour text is kept, so you can send it again later.")
            .arg(result.error),
        QStringLiteral("Feedback"), Prompts::Icon::Warning);
}

// The lists go back to index 0 as well, so the cleared rating page no longer counts as a message
// in hasMessage.
void frmFeedback::clearPage(Page page)
{
    switch (page) {
    case Rating:
        m_rating1->clear();
        m_rating2->clear();
        m_rating3->clear();
        m_userInterface->setCurrentIndex(0);
        m_postwright->setCurrentIndex(0);
        break;
    case Bug:
        m_bugEmail->clear();
        m_bugMessage->clear();
        break;
    case Other:
        m_otherEmail->clear();
        m_otherMessage->clear();
        break;
    }
}
