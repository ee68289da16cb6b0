'use strict';
// One line of figures from a Lighthouse report, and the audits that did not pass.
// Usage: node summary.js PRESET REPORT.json
const [preset, file] = process.argv.slice(2);
const report = JSON.parse(require('fs').readFileSync(file, 'utf8'));
const score = id => Math.round(report.categories[id].score * 100);
const audit = id => report.audits[id];
console.log(`${preset}: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
            `best practices ${score('best-practices')}, SEO ${score('seo')}; ` +
            `LCP ${(audit('largest-contentful-paint').numericValue / 1000).toFixed(2)} s, ` +
            `TBT ${Math.round(audit('total-blocking-time').numericValue)} ms, ` +
            `CLS ${audit('cumulative-layout-shift').numericValue.toFixed(3)}, ` +
            `transferred ${audit('total-byte-weight').numericValue} bytes`);
const counted = new Set(Object.values(report.categories)
                            .flatMap(c => c.auditRefs.filter(r => r.weight > 0).map(r => r.id)));
for (const [id, a] of Object.entries(report.audits)) {
    if (a.scoreDisplayMode === 'error')
        console.log(`  ${id}: error (${a.errorMessage.split('\n')[0]})`);
    else if (counted.has(id) && a.score !== null && a.score < 1)
        console.log(`  ${id}: ${a.score} ${a.displayValue || ''}`.trimEnd());
}
