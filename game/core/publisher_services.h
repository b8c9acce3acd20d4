#pragma once
/// The publisher's services (advertising, analytics, consent) as the game sees them: one
/// setup call at launch. LocalPublisherServices is the desktop build's implementation.
#include <memory>

class PublisherServices {
public:
    virtual ~PublisherServices() = default;
    /// One-time setup; later calls do nothing.
    virtual void Setup() = 0;
    virtual bool IsSetUp() const = 0;

    /// The implementation the game uses (replaceable for other platforms and tests).
    static PublisherServices& Current();
    static void SetCurrent(std::unique_ptr<PublisherServices> rServices);
};

/// No network, no ads: records that the game launched, with one log line.
class LocalPublisherServices : public PublisherServices {
public:
    void Setup() override;
    bool IsSetUp() const override { return mSetUp; }

private:
    bool mSetUp = false;
};
