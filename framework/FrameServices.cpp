/*
 * Keeps process-wide slots for the handlers that the frame, the help viewer and the main window
 * install, plus a beep counter and the notes tag. Each service calls its handler when one is set;
 * otherwise it does nothing, or for web addresses falls back to the desktop. Control tags and
 * client alignment are stored as dynamic properties on the control objects themselves.
 */
#include "framework/FrameServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace dulo {

namespace {
int beeps = 0;
// A function-local static is constructed on its first call, so a handler set during another file's
// static initialisation still lands in a built object.
std::function<void(int)> &topicHandler()
{
    static std::function<void(int)> h;
    return h;
}
std::function<void(const QString &)> &pageHandler()
{
    static std::function<void(const QString &)> h;
    return h;
}
std::function<void(const QString &)> &webOpener()
{
    static std::function<void(const QString &)> h;
    return h;
}
std::function<void(int)> &notesHandler()
{
    static std::function<void(int)> h;
    return h;
}
int notesTag = 0;
constexpr const char *kTagProperty = "duloTag";
constexpr const char *kAlignProperty = "duloAlignClient";
}  // namespace

void Beep()
{
    ++beeps;
    QApplication::beep();
}

int BeepCount() { return beeps; }

int ControlTag(const QObject *control)
{
    // Most controls carry no tag, nor any property of their own: they need
    // no search, by name, through all the properties of their classes.
    if (!control || control->dynamicPropertyNames().isEmpty())
        return 0;
    // A control without this property yields an invalid QVariant, whose toInt() is 0.
    return control->property(kTagProperty).toInt();
}

void SetControlTag(QObject *control, int tag)
{
    // A property of the control itself: a module's own copy of this code
    // reads the tags the program set, and the other way round.
    if (control)
        control->setProperty(kTagProperty, tag);
}

void SetAlignClient(QWidget *control, bool on)
{
    if (control)
        control->setProperty(kAlignProperty, on);
}

bool IsAlignClient(const QWidget *control)
{
    // An unset property reads as false.
    return control && control->property(kAlignProperty).toBool();
}

void ShowHelpTopic(int topic)
{
    if (topicHandler())
        topicHandler()(topic);
}

void ShowHelpPage(const QString &page)
{
    if (pageHandler())
        pageHandler()(page);
}

void SetHelpHandlers(std::function<void(int)> topic, std::function<void(const QString &)> page)
{
    topicHandler() = std::move(topic);
    pageHandler() = std::move(page);
}

bool OpenWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return false;
    if (webOpener())
        webOpener()(url.toString());
    else
        QDesktopServices::openUrl(url);
    // True means only that the address passed the checks; whether it actually opened is not
    // reported.
    return true;
}

void SetWebOpener(std::function<void(const QString &)> opener) { webOpener() = std::move(opener); }

void SetNotesButtonTag(int tag)
{
    // The tag is stored even with no handler installed, so NotesButtonTag returns the last value
    // set.
    notesTag = tag;
    if (notesHandler())
        notesHandler()(tag);
}

int NotesButtonTag() { return notesTag; }

void SetNotesButtonTagHandler(std::function<void(int)> handler) { notesHandler() = std::move(handler); }

namespace {

TFrameLink &frameLink()
{
    // Until SetFrameLink runs, every member is an empty std::function, so callers test each one
    // before calling it.
    static TFrameLink link;
    return link;
}

}  // namespace

void SetFrameLink(TFrameLink link) { frameLink() = std::move(link); }

const TFrameLink &FrameLink() { return frameLink(); }

}  // namespace dulo
