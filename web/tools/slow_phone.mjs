// A slow phone's first visit, as the load test measures it and the profiling tool looks into
// it: a phone-sized touch page (390 x 844 CSS pixels at a density of 3) that records its long
// tasks from the start (window.longTasks, [start, ms] each), on a throttled network
// (1.6 Mbit/s down, 0.75 up, 150 ms latency) and a CPU four times slower.
export const NETWORK = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8,
                        uploadThroughput: 0.75e6 / 8};
export const CPU_SLOWDOWN = 4;

// A new context and page of `browser` throttled so; returns {context, page, cdp}.
export async function slowPhone(browser) {
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                            hasTouch: true, isMobile: true});
  await context.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]);
    }).observe({type: 'longtask', buffered: true});
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', NETWORK);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: CPU_SLOWDOWN});
  return {context, page, cdp};
}
