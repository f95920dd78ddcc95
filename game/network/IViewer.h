#pragma once

// The loading indicator as the network layer drives it (gv::HttpRequestLoadingViewer): shown when a call starts,
// its bar moved while the exchange waits, hidden when the call has completed. The menu layer implements it.
class IViewer {
public:
    virtual ~IViewer() = default;
    virtual void show() = 0;
    virtual void showWithProgress() = 0;
    virtual void hide() = 0;
    virtual void progress(float p) = 0;
};
