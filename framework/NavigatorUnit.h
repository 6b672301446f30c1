#pragma once
// The data behind the navigator tree: the topics of one interview and the
// numbered items under them, each leading to a page, with a selection mark
// per node. One object per interview, reached through Instance.
#include <QColor>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace dulo {

// Raised by the constructors that must not be called from outside.
class ENavigatorAccess : public std::runtime_error {
public:
    explicit ENavigatorAccess(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// Base of the single-instance classes: constructed only through Instance.
class TSingleton {
public:
    virtual ~TSingleton() = default;
    TSingleton(const TSingleton &) = delete;
    TSingleton &operator=(const TSingleton &) = delete;

protected:
    TSingleton() = default;
    // The public parameterless constructor of the class named.
    [[noreturn]] static void RefuseCreate(const char *className);
};

class TNavigatorItem {
public:
    TNavigatorItem(const QString &questionNumber, int screenId, const QString &caption);
    virtual ~TNavigatorItem() = default;
    // The parameterless constructor is not for use.
    [[noreturn]] static void Create();

    virtual QString AsDebugText() const;
    QString GetCaption() const { return fCaption; }
    QString GetQuestionNumber() const { return fQuestionNumber; }
    int GetScreenId() const { return fScreenId; }
    int GetSection() const { return fScreenId / 100; }
    bool GetSelected() const { return fSelected; }
    void SetSelected(bool v) { fSelected = v; }
    bool GetEnabled() const { return fEnabled; }
    virtual bool IsTopic() const { return false; }

protected:
    QString fQuestionNumber;
    QString fCaption;
    int fScreenId = 0;
    bool fEnabled = true;
    bool fSelected = false;
};

class TNavigatorTopic : public TNavigatorItem {
public:
    TNavigatorTopic(const QString &questionNumber, int screenId, const QString &caption);
    QString AsDebugText() const override;
    bool IsTopic() const override { return true; }

    int AddQuestion(const QString &questionNumber, const QString &caption, int screenId);
    int QuestionCount() const { return int(fItems.size()); }
    TNavigatorItem *Question(int index) const;   // throws std::out_of_range
    bool HasQuestions() const { return !fItems.empty(); }
    bool Contains(const TNavigatorItem *node) const;
    bool AnyQuestionSelected() const;

private:
    std::vector<std::unique_ptr<TNavigatorItem>> fItems;
};

class TCustomNavigatorData : public TSingleton {
public:
    TNavigatorTopic *AddTopic(const QString &caption, int screenId);
    int TopicCount() const { return int(topics_.size()); }
    TNavigatorTopic *Topic(int index) const;   // throws std::out_of_range
    TNavigatorItem *FindItem(int page) const;
    TNavigatorTopic *FindTopicOf(const TNavigatorItem *node) const;
    void SetAllSelected(bool v);
    void Select(TNavigatorItem *node);
    void ClearTopics() { topics_.clear(); }
    static QColor BackgroundColour() { return QColor(235, 235, 235); }

protected:
    TCustomNavigatorData() = default;
    // Fills the topic list; called once by Instance after construction.
    virtual void BuildTopics() = 0;
    template <class T> static T *MakeInstance(std::unique_ptr<T> &slot)
    {
        if (!slot) {
            slot.reset(new T());
            slot->BuildTopics();
        }
        return slot.get();
    }

private:
    std::vector<std::unique_ptr<TNavigatorTopic>> topics_;
};

#define DULO_NAVIGATOR_DATA(Name)                                  \
    class Name : public TCustomNavigatorData {                     \
    public:                                                        \
        static Name *Instance();                                   \
        static void ReleaseInstance();                             \
        [[noreturn]] static void Create() { RefuseCreate(#Name); } \
                                                                   \
    protected:                                                     \
        Name() = default;                                          \
        void BuildTopics() override;                               \
        friend class TCustomNavigatorData;                         \
    };

DULO_NAVIGATOR_DATA(TDuloNavigatorData)    // the main return
DULO_NAVIGATOR_DATA(TWufeNavigatorData)    // the baby bonus edition
DULO_NAVIGATOR_DATA(TCGTNavigatorData)     // the capital gains module
DULO_NAVIGATOR_DATA(TFTBNavigatorData)     // the family tax benefit module
#undef DULO_NAVIGATOR_DATA

template <class T> T *GetNavigatorData() { return T::Instance(); }

// Releases the four data objects (program exit).
void ReleaseAllNavigatorData();

}  // namespace dulo
