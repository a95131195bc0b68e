#pragma once
#include <string>

namespace Engine
{

/** What the operating system offers: its language, a share sheet, a link opener. */
class ISystemServices
{
public:
    virtual ~ISystemServices() = default;

    /** the system language as an English name, e.g. "English", "Russian"; "English" when unknown */
    virtual std::string SystemLanguage() const = 0;
    /** the share sheet; on a desktop, the text goes to the clipboard */
    virtual void Share(const std::string& text, const std::string& subject) = 0;
    /** opens a link with the system's opener; false when it could not */
    virtual bool OpenURL(const std::string& url) = 0;
};

/** Records what the game asked for; used by headless runs and tests. */
class RecordingSystemServices final : public ISystemServices
{
public:
    std::string SystemLanguage() const override { return language; }
    void Share(const std::string& text, const std::string& subject) override
    {
        lastShareText = text;
        lastShareSubject = subject;
        ++shareCount;
    }
    bool OpenURL(const std::string& url) override
    {
        lastUrl = url;
        ++openCount;
        return true;
    }

    std::string language = "English";
    std::string lastShareText;
    std::string lastShareSubject;
    std::string lastUrl;
    int shareCount = 0;
    int openCount = 0;
};

} // namespace Engine
